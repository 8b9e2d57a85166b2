/*
 * Checks where characters, strings, numbers and clock times land, using two made-up fonts whose
 * glyphs carry their own number as ink. The table builders write that ink as font bytes, and the
 * matching ink functions compute the same pixels for a given character and position, so the
 * expected sets do not depend on the drawing code. A table of cases covers placement, wrapping and
 * clipping on a transparent background; the remaining tests cover painted backgrounds and
 * overlapping cells. Unlike the shape calls, text positions count from 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "demo_canvas.h"
#include "epd_gui.h"
#include "panel_terms.h"

namespace tests {
namespace {

constexpr int kGlyphs = 95;  // codes 32 to 126

// A 7 x 12 font whose glyphs mark their own cell: ink at the top-left and
// bottom-right pixels, and on row 1 the glyph's number (code - 32) in binary,
// most significant bit leftmost, so that position and character can both be
// read back from the buffer.
constexpr int kNarrowWidth = 7;
constexpr int kNarrowHeight = 12;

// Twelve bytes a glyph, one per row, in order of character code from the space on.
std::vector<uint8_t> narrowTable() {
  std::vector<uint8_t> table(kGlyphs * kNarrowHeight, 0);
  for (int g = 0; g < kGlyphs; ++g) {
    uint8_t *glyph = &table[g * kNarrowHeight];
    glyph[0] = 0x80;
    // The shift moves the 7-bit number to columns 0 to 6 and leaves the unused eighth bit clear.
    // 'A' is number 33, stored as 0x42, which inks columns 1 and 6. The largest number, 94, still
    // fits the byte.
    glyph[1] = static_cast<uint8_t>(g << 1);
    glyph[kNarrowHeight - 1] = 0x02;
  }
  return table;
}

// Pixels of one glyph drawn at (x, y), not clipped. 'A' at (20, 30) gives (20, 30) and (26, 41)
// for the corners and (21, 31) and (26, 31) for its number.
PixelSet narrowInk(char c, int x, int y) {
  // Going through unsigned char keeps codes above 127 from turning negative where char is signed.
  const int number = static_cast<unsigned char>(c) - 32;
  PixelSet ink{{x, y}, {x + kNarrowWidth - 1, y + kNarrowHeight - 1}};
  for (int k = 0; k < kNarrowWidth; ++k) {
    if (number & (1 << (kNarrowWidth - 1 - k))) ink.insert({x + k, y + 1});
  }
  return ink;
}

// A 17 x 4 font, three bytes a row: ink at the top-left pixel, at the last
// column of row 1 and at column 7 of row 2, whose unused bits past the cell are
// set to show that they are never drawn; row 3 holds the glyph's number.
constexpr int kWideWidth = 17;
constexpr int kWideHeight = 4;
// 17 columns need two full bytes and one bit of a third, so column 16 is the top bit of the third
// byte.
constexpr int kWideRowBytes = 3;

std::vector<uint8_t> wideTable() {
  std::vector<uint8_t> table(kGlyphs * kWideHeight * kWideRowBytes, 0);
  for (int g = 0; g < kGlyphs; ++g) {
    uint8_t *glyph = &table[g * kWideHeight * kWideRowBytes];
    glyph[0] = 0x80;
    glyph[1 * kWideRowBytes + 2] = 0x80;
    glyph[2 * kWideRowBytes + 0] = 0x01;
    // Sets the seven padding bits but not column 16. wideInk leaves them out, so a drawing loop
    // that ran to the end of the byte would fail the comparison.
    glyph[2 * kWideRowBytes + 2] = 0x7F;
    glyph[3 * kWideRowBytes + 0] = static_cast<uint8_t>(g << 1);
  }
  return table;
}

// Must stay in step with wideTable. 'Z' is number 58, binary 0111010, so at (20, 30) its number
// inks columns 21, 22, 23 and 25 of row 33.
PixelSet wideInk(char c, int x, int y) {
  const int number = static_cast<unsigned char>(c) - 32;
  PixelSet ink{{x, y}, {x + 16, y + 1}, {x + 7, y + 2}};
  for (int k = 0; k < 7; ++k) {
    if (number & (1 << (6 - k))) ink.insert({x + k, y + 3});
  }
  return ink;
}

// Expected positions are plain ints and may run off the canvas; the pixels that would be lost in
// drawing are dropped here.
PixelSet clipped(const PixelSet &pixels) {
  PixelSet inside;
  for (const Pixel &p : pixels) {
    if (p.first >= 0 && p.first < kLandscapeWidth && p.second >= 0 && p.second < kLandscapeHeight) {
      inside.insert(p);
    }
  }
  return inside;
}

// One expected character, with the top-left pixel of its cell.
struct Placed {
  char c;
  int x, y;
};

class Text : public DemoCanvas {
 protected:
  PixelSet narrowText(std::initializer_list<Placed> placed) const {
    PixelSet ink;
    for (const Placed &p : placed) ink.merge(narrowInk(p.c, p.x, p.y));
    return clipped(ink);
  }

  PixelSet wideText(std::initializer_list<Placed> placed) const {
    PixelSet ink;
    for (const Placed &p : placed) ink.merge(wideInk(p.c, p.x, p.y));
    return clipped(ink);
  }

  // The complement of the black pixels within the canvas, for tests that draw white on black.
  PixelSet whitePixels() const {
    const PixelSet black = blackPixels();
    PixelSet white;
    for (const Pixel &p : rectangle(0, 0, kLandscapeWidth - 1, kLandscapeHeight - 1)) {
      if (!black.count(p)) white.insert(p);
    }
    return white;
  }

  // The fonts below point into these tables, and members are initialised in the order they are
  // declared, so the tables must come first. Being const, the vectors cannot reallocate and leave
  // those pointers stale.
  const std::vector<uint8_t> narrowGlyphs_ = narrowTable();
  const std::vector<uint8_t> wideGlyphs_ = wideTable();
  const GuiFont narrow_{narrowGlyphs_.data(), kNarrowWidth, kNarrowHeight};
  const GuiFont wide_{wideGlyphs_.data(), kWideWidth, kWideHeight};
};

TEST_F(Text, CharactersLandWhereTheyAreDrawn) {
  // The lambdas capture nothing and cannot reach the fixture, so both fonts are passed in. The two
  // lists hold the characters expected in each font; both empty means a blank canvas.
  struct Case {
    const char *what;
    void (*draw)(const GuiFont *narrow, const GuiFont *wide);
    std::vector<Placed> narrow, wide;
  };
  const Case cases[] = {
      {"one glyph",
       [](const GuiFont *f, const GuiFont *) {
         Gui_Draw_Char(20, 30, 'A', f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'A', 20, 30}},
       {}},
      {"first and last glyph of the table",
       [](const GuiFont *f, const GuiFont *) {
         Gui_Draw_Char(20, 30, ' ', f, EPD_TRANSPARENT, EPD_BLACK);
         Gui_Draw_Char(40, 30, '~', f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{' ', 20, 30}, {'~', 40, 30}},
       {}},
      {"a glyph of three-byte rows",
       [](const GuiFont *, const GuiFont *w) {
         Gui_Draw_Char(20, 30, 'Z', w, EPD_TRANSPARENT, EPD_BLACK);
       },
       {},
       {{'Z', 20, 30}}},
      {"glyph clipped at the far corner",
       [](const GuiFont *f, const GuiFont *) {
         // The cell spans columns 245 to 251 and rows 120 to 131, so two columns and four rows
         // fall off the 250 x 128 canvas.
         Gui_Draw_Char(245, 120, 'q', f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'q', 245, 120}},
       {}},
      {"glyph past the area draws nothing",
       [](const GuiFont *f, const GuiFont *) {
         Gui_Draw_Char(251, 0, 'q', f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {},
       {}},
      {"codes outside the font draw nothing on a transparent background",
       [](const GuiFont *f, const GuiFont *) {
         // Takes in both neighbours of the valid range, 31 and 127, and the ends of the byte
         // range.
         for (int c : {0, 10, 31, 127, 200, 255})
           Gui_Draw_Char(20, 30, uint8_t(c), f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {},
       {}},
      {"string from left to right",
       [](const GuiFont *f, const GuiFont *) {
         Gui_Draw_Str(20, 30, "Hi!", f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'H', 20, 30}, {'i', 27, 30}, {'!', 34, 30}},
       {}},
      {"string too wide for the row wraps back to its own starting column",
       [](const GuiFont *f, const GuiFont *) {
         // 'A' ends at 240 + 7 = 247 and fits. 'B' would end at 254, past 250, so it goes back to
         // column 240, one cell height lower at 10 + 12 = 22.
         Gui_Draw_Str(240, 10, "ABC", f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'A', 240, 10}, {'B', 240, 22}, {'C', 240, 34}},
       {}},
      {"a cell ending exactly on the right edge stays on its row",
       [](const GuiFont *f, const GuiFont *) {
         // 'A' ends at exactly 250 and stays, so the limit itself still counts as fitting; 'B'
         // would end at 257 and wraps.
         Gui_Draw_Str(243, 10, "AB", f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'A', 243, 10}, {'B', 243, 22}},
       {}},
      {"a cell ending exactly on the bottom edge stays on its row",
       [](const GuiFont *f, const GuiFont *) {
         // After the wrap 'B' occupies rows 116 to 127, ending at exactly 128, so it is not sent
         // back to the top.
         Gui_Draw_Str(243, 104, "AB", f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'A', 243, 104}, {'B', 243, 116}},
       {}},
      {"a wrap past the bottom returns to the first row, one cell right",
       [](const GuiFont *f, const GuiFont *) {
         // 'C' would wrap to row 124 and end at 136, past 128. It returns to row 100 at column 240
         // + 7 = 247, where three of its columns are visible.
         Gui_Draw_Str(240, 100, "ABC", f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'A', 240, 100}, {'B', 240, 112}, {'C', 247, 100}},
       {}},
      {"a string started too low stays on its row, two cells apart",
       [](const GuiFont *f, const GuiFont *) {
         // A cell at row 120 ends at 132, so each character triggers the return to the first row
         // and is moved one cell right: 'A' from 10 to 17, then 'B' from 24 to 31.
         Gui_Draw_Str(10, 120, "AB", f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'A', 17, 120}, {'B', 31, 120}},
       {}},
      {"the wrap test does not wrap at 16 bits, the stored position does",
       [](const GuiFont *f, const GuiFont *) {
         // For 'A', 65530 + 7 = 65537 exceeds 250, so it wraps to row 12, still at column 65530
         // and out of sight. The advance to 65537 is stored as 1, so 'B' appears at (1, 12). Had
         // the test itself wrapped to 16 bits, 'A' would have stayed on row 0.
         Gui_Draw_Str(65530, 0, "AB", f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'B', 1, 12}},
       {}},
      {"number",
       [](const GuiFont *f, const GuiFont *) {
         Gui_Draw_Num(20, 30, 12345, f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'1', 20, 30}, {'2', 27, 30}, {'3', 34, 30}, {'4', 41, 30}, {'5', 48, 30}},
       {}},
      {"zero",
       [](const GuiFont *f, const GuiFont *) {
         Gui_Draw_Num(20, 30, 0, f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'0', 20, 30}},
       {}},
      {"negative number",
       [](const GuiFont *f, const GuiFont *) {
         Gui_Draw_Num(20, 30, -407, f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'-', 20, 30}, {'4', 27, 30}, {'0', 34, 30}, {'7', 41, 30}},
       {}},
      {"most negative number",
       [](const GuiFont *f, const GuiFont *) {
         // The magnitude 2147483648 does not fit a signed 32-bit integer, so negating the value in
         // that type would overflow.
         Gui_Draw_Num(0, 30, INT32_MIN, f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'-', 0, 30},
        {'2', 7, 30},
        {'1', 14, 30},
        {'4', 21, 30},
        {'7', 28, 30},
        {'4', 35, 30},
        {'8', 42, 30},
        {'3', 49, 30},
        {'6', 56, 30},
        {'4', 63, 30},
        {'8', 70, 30}},
       {}},
      {"number placed past the area draws nothing, unlike a string",
       [](const GuiFont *f, const GuiFont *) {
         // The same start as the string case above; handled like a string, the '2' would show up
         // at (1, 12).
         Gui_Draw_Num(65530, 0, 12, f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {},
       {}},
      {"clock time with leading zeros",
       [](const GuiFont *f, const GuiFont *) {
         // The last three values are the time shown; the date does not appear. Digit pairs start
         // at 0, 2.5 and 5 cell widths, rounded down to 0, 17 and 35 pixels. The first colon
         // starts at column 21 while the '9' cell runs to 23, so the cells overlap.
         const GuiTime t{2024, 1, 1, 9, 5, 0};
         Gui_draw_time(10, 20, &t, f, EPD_TRANSPARENT, EPD_BLACK);
       },
       {{'0', 10, 20},
        {'9', 17, 20},
        {':', 21, 20},
        {'0', 27, 20},
        {'5', 34, 20},
        {':', 40, 20},
        {'0', 45, 20},
        {'0', 52, 20}},
       {}},
      {"clock time in a 17-pixel font",
       [](const GuiFont *, const GuiFont *w) {
         const GuiTime t{0, 0, 0, 12, 34, 56};
         Gui_draw_time(0, 50, &t, w, EPD_TRANSPARENT, EPD_BLACK);
       },
       {},
       {{'1', 0, 50},
        {'2', 17, 50},
        {':', 29, 50},
        {'3', 42, 50},
        {'4', 59, 50},
        {':', 72, 50},
        {'5', 85, 50},
        {'6', 102, 50}}},
      {"clock fields of 100 or more show their last two digits",
       [](const GuiFont *, const GuiFont *w) {
         // 123, 200 and 255 show as 23, 00 and 55, so each field keeps its two cells.
         const GuiTime t{0, 0, 0, 123, 200, 255};
         Gui_draw_time(0, 50, &t, w, EPD_TRANSPARENT, EPD_BLACK);
       },
       {},
       {{'2', 0, 50},
        {'3', 17, 50},
        {':', 29, 50},
        {'0', 42, 50},
        {'0', 59, 50},
        {':', 72, 50},
        {'5', 85, 50},
        {'5', 102, 50}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    buffer_.fill(0xFF);
    c.draw(&narrow_, &wide_);
    PixelSet expected;
    for (const Placed &p : c.narrow) expected.merge(narrowText({p}));
    for (const Placed &p : c.wide) expected.merge(wideText({p}));
    EXPECT_EQ(blackPixels(), expected);
  }
}

// The background colour is the argument before the ink colour. Here the cell turns black and the
// ink white, leaving 84 - 4 = 80 black pixels.
TEST_F(Text, PaintedBackgroundFillsTheWholeCell) {
  Gui_Draw_Char(20, 30, 'A', &narrow_, EPD_BLACK, 1);
  PixelSet cell = rectangle(20, 30, 20 + kNarrowWidth - 1, 30 + kNarrowHeight - 1);
  for (const Pixel &p : narrowText({{'A', 20, 30}})) cell.erase(p);
  EXPECT_EQ(blackPixels(), cell);
}

TEST_F(Text, TransparentBackgroundLeavesTheCellAlone) {
  // On a black canvas, a background painted white by mistake would show up as extra white pixels.
  buffer_.fill(0x00);
  Gui_Draw_Char(20, 30, 'A', &narrow_, EPD_TRANSPARENT, 1);
  EXPECT_EQ(whitePixels(), narrowText({{'A', 20, 30}}));
}

// With a background colour the cell is still painted, unlike the transparent case in the table
// above, where the same codes change nothing.
TEST_F(Text, CodesOutsideTheFontPaintABlankCell) {
  for (int code : {0, 31, 127, 255}) {
    SCOPED_TRACE(code);
    buffer_.fill(0xFF);
    Gui_Draw_Char(20, 30, static_cast<uint8_t>(code), &narrow_, EPD_BLACK, 1);
    EXPECT_EQ(blackPixels(), rectangle(20, 30, 20 + kNarrowWidth - 1, 30 + kNarrowHeight - 1));
  }
}

// The overlap makes drawing order visible. The second '0' has ink at (23, 31), but the colon's
// cell covers columns 21 to 27 and turns that pixel black again.
TEST_F(Text, LaterClockCellsPaintOverEarlierOnes) {
  const GuiTime t{0, 0, 0, 0, 0, 0};
  Gui_draw_time(10, 20, &t, &narrow_, EPD_BLACK, 1);
  // Each cell in drawing order: background black, then its ink white.
  const Placed cells[] = {{'0', 10, 20}, {'0', 17, 20}, {':', 21, 20}, {'0', 27, 20},
                          {'0', 34, 20}, {':', 40, 20}, {'0', 45, 20}, {'0', 52, 20}};
  PixelSet black;
  // Background and ink must be applied cell by cell; merging all the backgrounds first and then
  // erasing all the ink would lose the pixels that later cells paint over.
  for (const Placed &cell : cells) {
    black.merge(rectangle(cell.x, cell.y, cell.x + kNarrowWidth - 1, cell.y + kNarrowHeight - 1));
    for (const Pixel &p : narrowInk(cell.c, cell.x, cell.y)) black.erase(p);
  }
  EXPECT_EQ(blackPixels(), black);
}

}  // namespace
}  // namespace tests
