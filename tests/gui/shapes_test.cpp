/*
 * Checks the shape calls by drawing into an image buffer and reading back which pixels turned
 * black. Two tables pair a drawing lambda with its expected result, first a pixel count with
 * bounding box, then the exact pixel set. The drawing calls take no buffer argument and act on a
 * global target, so a test that runs several cases on one canvas must refill it between them.
 * Black clears bits, so 0xFF means all white. The last two tests skip the fixture and set the
 * target themselves, one to a very wide image, one to none at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_canvas.h"
#include "epd_gui.h"
#include "heap_buffer.h"
#include "panel_terms.h"

namespace tests {
namespace {

using Shapes = DemoCanvas;

// Bounds are inclusive. An empty set gives a count of 0 with xMin and yMin at 9999 and both maxima
// at -1, which no drawn shape can match.
struct PixelSummary {
  size_t count;
  int xMin, xMax, yMin, yMax;
};

PixelSummary summarise(const PixelSet &pixels) {
  // The starting bounds lie outside the canvas on the wrong side, so the first pixel replaces all
  // four.
  PixelSummary s{pixels.size(), 9999, -1, 9999, -1};
  for (const auto &[x, y] : pixels) {
    s.xMin = std::min(s.xMin, x);
    s.xMax = std::max(s.xMax, x);
    s.yMin = std::min(s.yMin, y);
    s.yMax = std::max(s.yMax, y);
  }
  return s;
}

// The lambdas capture nothing, which lets them convert to plain function pointers and the table
// stay a constant array.
struct ShapeRow {
  void (*draw)();
  PixelSummary expected;
};

// The demonstration screen's shape calls and what each one clears.
const ShapeRow kDemoShapes[] = {
    {[] { Gui_Draw_Point(3, 1, EPD_BLACK, 1, EPD_DOT_CENTRED); }, {1, 2, 2, 0, 0}},
    {[] { Gui_Draw_Point(3, 15, EPD_BLACK, 2, EPD_DOT_CENTRED); }, {9, 1, 3, 13, 15}},
    {[] { Gui_Draw_Point(5, 40, EPD_BLACK, 3, EPD_DOT_CENTRED); }, {25, 2, 6, 37, 41}},
    {[] { Gui_Draw_Point(5, 55, EPD_BLACK, 4, EPD_DOT_CENTRED); }, {49, 1, 7, 51, 57}},
    {[] { Gui_Draw_Line(5, 5, 30, 110, EPD_BLACK, 1, EPD_LINE_SOLID); }, {106, 4, 29, 4, 109}},
    {[] { Gui_Draw_Line(5, 30, 45, 30, EPD_BLACK, 1, EPD_LINE_SOLID); }, {41, 4, 44, 29, 29}},
    {[] { Gui_Draw_Rectangle(15, 5, 55, 45, EPD_BLACK, EPD_OUTLINE, 1); }, {160, 14, 54, 4, 44}},
    {[] { Gui_Draw_Rectangle(75, 5, 110, 30, EPD_BLACK, EPD_FILLED, 1); }, {900, 74, 109, 4, 28}},
    {[] { Gui_Draw_Circle(150, 25, 18, EPD_BLACK, EPD_OUTLINE, 1); }, {100, 131, 167, 6, 42}},
    {[] { Gui_Draw_Circle(216, 25, 18, EPD_BLACK, EPD_FILLED, 1); }, {1073, 197, 233, 6, 42}},
};

TEST_F(Shapes, DemoScreenShapesClearTheirPixels) {
  for (size_t row = 0; row < std::size(kDemoShapes); ++row) {
    // Rows are reported from 1, so "row 1" in a failure is index 0 of the table.
    SCOPED_TRACE("demo shape row " + std::to_string(row + 1));
    // Without this refill the previous shape's pixels would be counted with this one's.
    buffer_.fill(0xFF);
    kDemoShapes[row].draw();
    const PixelSummary got = summarise(blackPixels());
    const PixelSummary &want = kDemoShapes[row].expected;
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.xMin, want.xMin);
    EXPECT_EQ(got.xMax, want.xMax);
    EXPECT_EQ(got.yMin, want.yMin);
    EXPECT_EQ(got.yMax, want.yMax);
  }
  // Second pass: all shapes share one canvas, with no refill in between. The counts in the table
  // add up to 2464, but pixels drawn by two shapes count once, which leaves 2461. One such pixel
  // is (14, 29), where the horizontal line crosses the outlined rectangle's left edge.
  buffer_.fill(0xFF);
  for (const ShapeRow &row : kDemoShapes) row.draw();
  EXPECT_EQ(blackPixels().size(), 2461u);
}

PixelSet pixels(std::initializer_list<Pixel> list) { return PixelSet(list); }

// Expected result of a dot that wraps almost the whole way round the 16-bit range. A corner dot of
// 65535 at x = 5 starts on column 4 and ends on 4 + 65534 = 65538, which wraps to 2, so column 3
// stays white. In the same way y = 7 leaves out row 5.
PixelSet allExceptColumnAndRow(int column, int row) {
  PixelSet all = rectangle(0, 0, kLandscapeWidth - 1, kLandscapeHeight - 1);
  for (int x = 0; x < kLandscapeWidth; ++x) all.erase({x, row});
  for (int y = 0; y < kLandscapeHeight; ++y) all.erase({column, y});
  return all;
}

// The expected set comes from a function, so it is built when its row runs. The text in what names
// the row in a failure.
struct ExactShape {
  const char *what;
  void (*draw)();
  PixelSet (*expected)();
};

// One-pixel frame with inclusive corners; needs x0 <= x1 and y0 <= y1. The corners are inserted
// twice, which a set ignores.
PixelSet perimeter(int x0, int y0, int x1, int y1) {
  PixelSet edge;
  for (int x = x0; x <= x1; ++x) edge.insert({{x, y0}, {x, y1}});
  for (int y = y0; y <= y1; ++y) edge.insert({{x0, y}, {x1, y}});
  return edge;
}

// Calls count from 1 and expected sets from 0, so a call at (5, 5) lands on (4, 4). A centred dot
// of size n is 2n - 1 pixels wide: size 4 at (5, 55) spans columns 1 to 7 and rows 51 to 57. A
// corner dot is n wide and starts on its own pixel. Coordinates below zero wrap to the top of the
// 16-bit range and fall outside the canvas.
const ExactShape kExactShapes[] = {
    {"centred dot of size 4", [] { Gui_Draw_Point(5, 55, EPD_BLACK, 4, EPD_DOT_CENTRED); },
     [] { return rectangle(1, 51, 7, 57); }},
    {"corner dot of size 2", [] { Gui_Draw_Point(5, 5, EPD_BLACK, 2, EPD_DOT_CORNER); },
     [] { return rectangle(4, 4, 5, 5); }},
    {"dot of size 0, centred", [] { Gui_Draw_Point(5, 5, EPD_BLACK, 0, EPD_DOT_CENTRED); },
     [] { return PixelSet{}; }},
    {"dot of size 0, corner", [] { Gui_Draw_Point(5, 5, EPD_BLACK, 0, EPD_DOT_CORNER); },
     [] { return PixelSet{}; }},
    {"dot at the origin loses what wraps below zero",
     [] { Gui_Draw_Point(0, 0, EPD_BLACK, 3, EPD_DOT_CENTRED); },
     [] { return rectangle(0, 0, 1, 1); }},
    {"dot centred on the far corner is clipped by the buffer",
     [] { Gui_Draw_Point(kLandscapeWidth, kLandscapeHeight, EPD_BLACK, 2, EPD_DOT_CENTRED); },
     [] { return rectangle(248, 126, 249, 127); }},
    {"dot centred past the area draws nothing though it would reach in",
     [] { Gui_Draw_Point(251, 5, EPD_BLACK, 3, EPD_DOT_CENTRED); }, [] { return PixelSet{}; }},
    {"a dot wider than the coordinate range covers everything",
     [] { Gui_Draw_Point(100, 60, EPD_BLACK, 40000, EPD_DOT_CENTRED); },
     [] { return rectangle(0, 0, kLandscapeWidth - 1, kLandscapeHeight - 1); }},
    {"a corner dot of 65535 wraps round to just short of its start",
     [] { Gui_Draw_Point(5, 7, EPD_BLACK, 65535, EPD_DOT_CORNER); },
     [] { return allExceptColumnAndRow(3, 5); }},
    {"dotted line draws every third point from its start",
     [] { Gui_Draw_Line(5, 30, 14, 30, EPD_BLACK, 1, EPD_LINE_DOTTED); },
     [] {
       // The points run from x = 5 to 14; the third, sixth and ninth are x = 7, 10 and 13, one
       // less on the canvas. The tenth point completes no group of three.
       return pixels({{6, 29}, {9, 29}, {12, 29}});
     }},
    {"dotted line counts from its start when drawn backwards",
     [] { Gui_Draw_Line(14, 30, 5, 30, EPD_BLACK, 1, EPD_LINE_DOTTED); },
     [] {
       // Counting starts at x = 14, so the drawn points are x = 12, 9 and 6. Counting from the
       // left end instead would give the previous row's pixels.
       return pixels({{11, 29}, {8, 29}, {5, 29}});
     }},
    {"line of one point, solid", [] { Gui_Draw_Line(9, 9, 9, 9, EPD_BLACK, 1, EPD_LINE_SOLID); },
     [] {
       return pixels({{8, 8}});
     }},
    {"line of one point, dotted", [] { Gui_Draw_Line(9, 9, 9, 9, EPD_BLACK, 1, EPD_LINE_DOTTED); },
     [] { return PixelSet{}; }},
    {"line of another style walks but draws nothing",
     [] { Gui_Draw_Line(5, 5, 40, 9, EPD_BLACK, 1, 2); }, [] { return PixelSet{}; }},
    {"steep line steps like Bresenham; its first dot wraps out",
     [] { Gui_Draw_Line(0, 0, 2, 4, EPD_BLACK, 1, EPD_LINE_SOLID); },
     [] {
       // The five points are (0, 0), (1, 1), (1, 2), (2, 3) and (2, 4). The first lands on (-1,
       // -1) and is lost; the others move by one.
       return pixels({{0, 0}, {0, 1}, {1, 2}, {1, 3}});
     }},
    {"line of width 2", [] { Gui_Draw_Line(10, 10, 12, 10, EPD_BLACK, 2, EPD_LINE_SOLID); },
     [] { return rectangle(8, 8, 12, 10); }},
    {"a slanted line wider than the coordinate range covers everything",
     [] { Gui_Draw_Line(10, 10, 40, 20, EPD_BLACK, 40000, EPD_LINE_SOLID); },
     [] { return rectangle(0, 0, kLandscapeWidth - 1, kLandscapeHeight - 1); }},
    {"a slanted line of the widest pen with no dot centred inside draws nothing",
     [] { Gui_Draw_Line(251, 0, 300, 50, EPD_BLACK, 0xFFFFFFFF, EPD_LINE_SOLID); },
     [] { return PixelSet{}; }},
    {"outlined rectangle", [] { Gui_Draw_Rectangle(10, 5, 20, 30, EPD_BLACK, EPD_OUTLINE, 1); },
     [] { return perimeter(9, 4, 19, 29); }},
    {"filled rectangle leaves out its bottom row",
     [] { Gui_Draw_Rectangle(10, 5, 20, 30, EPD_BLACK, EPD_FILLED, 1); },
     [] { return rectangle(9, 4, 19, 28); }},
    {"rectangle of another fill value is outlined",
     [] { Gui_Draw_Rectangle(10, 5, 20, 30, EPD_BLACK, 7, 1); },
     [] { return perimeter(9, 4, 19, 29); }},
    {"filled rectangle drawn upwards has no rows",
     [] { Gui_Draw_Rectangle(10, 30, 20, 5, EPD_BLACK, EPD_FILLED, 1); },
     [] { return PixelSet{}; }},
    {"rectangle with a corner past the area",
     [] { Gui_Draw_Rectangle(10, 5, 251, 30, EPD_BLACK, EPD_OUTLINE, 1); },
     [] { return PixelSet{}; }},
    {"circle of radius 0", [] { Gui_Draw_Circle(50, 50, 0, EPD_BLACK, EPD_FILLED, 1); },
     [] { return PixelSet{}; }},
    {"circle of radius 1", [] { Gui_Draw_Circle(50, 50, 1, EPD_BLACK, EPD_OUTLINE, 1); },
     [] {
       // The centre (50, 50) lands on (49, 49), and the outline is its four direct neighbours.
       return pixels({{49, 50}, {50, 49}, {48, 49}, {49, 48}});
     }},
    {"filled circle of radius 1", [] { Gui_Draw_Circle(50, 50, 1, EPD_BLACK, EPD_FILLED, 1); },
     [] {
       return pixels({{49, 50}, {50, 49}, {48, 49}, {49, 48}, {49, 49}});
     }},
    {"circle of another fill value", [] { Gui_Draw_Circle(50, 50, 9, EPD_BLACK, 2, 1); },
     [] { return PixelSet{}; }},
};

// Comparing whole sets catches stray pixels as well as missing ones, which a count with a bounding
// box can let through.
TEST_F(Shapes, DrawExactlyTheirPixels) {
  for (const ExactShape &shape : kExactShapes) {
    SCOPED_TRACE(shape.what);
    buffer_.fill(0xFF);
    shape.draw();
    EXPECT_EQ(blackPixels(), shape.expected());
  }
}

// Starts from an all-black buffer, so a call that cleared bits whatever its colour would leave no
// white pixel. The filled rectangle again stops one row short of its lower corner.
TEST_F(Shapes, WhiteDrawsOverBlack) {
  buffer_.fill(0x00);
  Gui_Draw_Rectangle(10, 5, 20, 30, 1, EPD_FILLED, 1);
  PixelSet white;
  for (int x = 0; x < kLandscapeWidth; ++x) {
    for (int y = 0; y < kLandscapeHeight; ++y) {
      if (!isBlack(x, y)) white.insert({x, y});
    }
  }
  EXPECT_EQ(white, rectangle(9, 4, 19, 28));
}

// With counting from 1, a centre at x = 250 is the last column and still valid, while 251 is
// refused with a message and draws nothing.
TEST_F(Shapes, CircleCentreMayLieOnTheEdgeButNotPastIt) {
  struct Case {
    uint16_t x, y;
    bool reported;
  };
  const Case cases[] = {{kLandscapeWidth, 64, false},
                        {125, kLandscapeHeight, false},
                        {kLandscapeWidth + 1, 64, true},
                        {125, kLandscapeHeight + 1, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    buffer_.fill(0xFF);
    // Google Test allows one stdout capture at a time, so each pass must end its capture before
    // the next begins.
    testing::internal::CaptureStdout();
    Gui_Draw_Circle(c.x, c.y, 10, EPD_BLACK, EPD_OUTLINE, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    if (c.reported) {
      EXPECT_EQ(out, "ERR:circle center point out of screen area!\r\n");
      EXPECT_TRUE(blackPixels().empty());
    } else {
      EXPECT_EQ(out, "");
      EXPECT_FALSE(blackPixels().empty());
    }
  }
}

// Pens this wide cover all but a column or two of the 65536 coordinates
// with each dot: a line of two dots leaves white only what neither covers.
TEST(WidestPens, ALineOfTwoDotsLeavesWhiteOnlyWhatNeitherDotCovers) {
  struct Row {
    uint32_t width;
    std::vector<int> whiteXs;
  };
  // A dot of width w covers 2w - 1 columns, and the line's dots are centred on columns 65535
  // (wrapped from -1) and 0. At 32767 each misses three columns: 32766 to 32768 for the first,
  // 32767 to 32769 for the second, so two are common. At 32768 each misses one, 32767 and 32768,
  // and the other dot covers it. At 32769 a single dot covers the whole range.
  const Row rows[] = {{32767, {32767, 32768}}, {32768, {}}, {32769, {}}};
  constexpr uint16_t kWide = 65535;
  // Rounds up to whole bytes: (65535 + 7) / 8 = 8192, with one unused bit at the end of each row.
  constexpr size_t kRowBytes = (kWide + 7) / 8;
  for (const Row &row : rows) {
    // A new white buffer for each width, so Image_Init has to run again before anything is drawn.
    HeapBuffer buffer(kRowBytes * 2, kWhite);
    Image_Init(buffer.data(), kWide, 2, EPD_ROTATE_0, EPD_WHITE);
    Gui_Draw_Line(0, 0, 1, 1, EPD_BLACK, row.width, EPD_LINE_SOLID);
    std::vector<int> white;
    for (int x = 0; x < kWide; ++x) {
      // Rotation 0 runs x from the buffer's last column.
      const int column = kWide - 1 - x;
      // The leftmost pixel is the top bit. For x = 0 the column is 65534, found in byte 8191 under
      // mask 0x02.
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
      const bool top = buffer[column / 8] & bit, bottom = buffer[kRowBytes + column / 8] & bit;
      // The pens are far taller than the two-row image, so both rows must come out alike.
      EXPECT_EQ(top, bottom) << "width " << row.width << ", x " << x;
      if (top) white.push_back(x);
    }
    EXPECT_EQ(white, row.whiteXs) << "width " << row.width;
  }
}

// There are no expectations here: the test passes if both rounds of calls return.
TEST(ShapesWithoutTarget, DrawNothingAndDoNotCrash) {
  auto drawEverything = [] {
    Gui_Clear(EPD_BLACK);
    Gui_SetPixel(0, 0, EPD_BLACK);
    Gui_Draw_Rectangle(10, 5, 20, 30, EPD_BLACK, EPD_FILLED, 1);
    Gui_Draw_Circle(100, 60, 65535, EPD_BLACK, EPD_FILLED, 3);
    Gui_ClearWindows(0, 0, kLandscapeWidth, kLandscapeHeight, EPD_BLACK);
    Gui_DrawBitMap(nullptr);
  };
  Image = GuiImage{};  // as before any Image_Init
  drawEverything();
  // This target has real dimensions but no memory, so range checks on coordinates alone would let
  // the writes through.
  Image_Init(nullptr, kMemoryColumns, kLines, EPD_ROTATE_90, EPD_WHITE);
  drawEverything();
}

}  // namespace
}  // namespace tests
