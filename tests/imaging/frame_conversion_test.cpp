// The conversion other programs call: which sizes make a frame, where the
// picture lands in it, and what is white around it.
#include "frame_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fit.h"
#include "memory_order.h"
#include "noise_picture.h"
#include "panel_geometry.h"
#include "panel_terms.h"
#include "tool_run.h"

namespace {

using namespace tests;
using imaging::ConvertedFrame;
using imaging::FrameConversion;
using imaging::FrameStatus;
using imaging::Orientation;

support::GrayPicture landscapeOf(const ConvertedFrame &frame) {
  return imaging::toLandscape(frame.bytes, imaging::Layout::frame());
}

TEST(FrameConversion, TakesTheVisibleAreaOrTheWholeMemoryAndNothingElse) {
  struct Row {
    int width;
    int height;
    Orientation orientation;
    FrameStatus status;
  };
  const Row rows[] = {
      {kLandscapeWidth, kGlassRows, Orientation::Landscape, FrameStatus::Done},
      {kLandscapeWidth, kLandscapeHeight, Orientation::Landscape, FrameStatus::Done},
      {kColumnsOnGlass, kLines, Orientation::Portrait, FrameStatus::Done},
      {kMemoryColumns, kLines, Orientation::Portrait, FrameStatus::Done},
      {kColumnsOnGlass, kLines, Orientation::Landscape, FrameStatus::WrongSize},
      {kLandscapeWidth, kGlassRows, Orientation::Portrait, FrameStatus::WrongSize},
      {kLandscapeWidth, kGlassRows + 1, Orientation::Landscape, FrameStatus::WrongSize},
      {0, 0, Orientation::Landscape, FrameStatus::WrongSize},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    FrameConversion how;
    how.orientation = row.orientation;
    const ConvertedFrame frame =
        imaging::convertToFrame(asymmetricPicture(row.width, row.height), how);
    EXPECT_EQ(frame.status, row.status) << frame.problem;
    EXPECT_EQ(frame.bytes.size(), row.status == FrameStatus::Done ? kFrameBytes : 0u);
  }
}

TEST(FrameConversion, VisibleRowsLandOnTopAndTheHiddenRowsStayWhite) {
  const support::GrayPicture picture = asymmetricPicture(kLandscapeWidth, kGlassRows);
  const support::GrayPicture shown = landscapeOf(imaging::convertToFrame(picture, {}));
  for (int y = 0; y < kLandscapeHeight; ++y) {
    for (int x = 0; x < kLandscapeWidth; ++x) {
      ASSERT_EQ(shown.at(x, y), y < kGlassRows ? picture.at(x, y) : 255) << x << ", " << y;
    }
  }
}

TEST(FrameConversion, FitFillsTheVisibleAreaInEitherOrientation) {
  // A black picture twice as wide as tall: it fills the width of the area.
  const support::GrayPicture wide{100, 50, std::vector<std::uint8_t>(5000, 0)};
  FrameConversion how;
  how.fit = true;
  // Landscape: 250 x 125 does not fit 122 rows, so 244 x 122, columns 3 to 246.
  const support::GrayPicture landscape = landscapeOf(imaging::convertToFrame(wide, how));
  EXPECT_EQ(landscape.at(2, 60), 255);
  EXPECT_EQ(landscape.at(3, 0), 0);
  EXPECT_EQ(landscape.at(246, 121), 0);
  EXPECT_EQ(landscape.at(247, 60), 255);
  EXPECT_EQ(landscape.at(100, kGlassRows), 255);
  // Portrait: 122 x 61 in the middle of 250 rows (94 to 154), which are
  // landscape columns; its 122 columns are landscape rows 0 to 121.
  how.orientation = Orientation::Portrait;
  const support::GrayPicture portrait = landscapeOf(imaging::convertToFrame(wide, how));
  EXPECT_EQ(portrait.at(93, 60), 255);
  EXPECT_EQ(portrait.at(94, 0), 0);
  EXPECT_EQ(portrait.at(154, 121), 0);
  EXPECT_EQ(portrait.at(155, 60), 255);
  EXPECT_EQ(portrait.at(120, kGlassRows), 255);
}

// The panels' frames in landscape terms, from the facts page's geometry:
// the frame's lines across, the glass's columns and a memory line's bits down.
struct PanelFrame {
  const char *name;
  int width;
  int visibleRows;
  int memoryRows;
  std::size_t frameBytes;
};
constexpr PanelFrame kPanelFrames[] = {
    {"2.13", 250, 122, 128, 4000}, {"2.9", 296, 128, 128, 4736},  {"2.66", 296, 152, 152, 5624},
    {"1.54", 200, 200, 200, 5000}, {"4.2", 300, 400, 400, 15000},
};

FrameConversion conversionFor(const PanelFrame &panel) {
  const EPD_PanelRow *row = imaging::panelNamed(panel.name);
  EXPECT_NE(row, nullptr) << panel.name;
  FrameConversion how;
  how.frame = imaging::geometryOf(row != nullptr ? *row : imaging::defaultPanel());
  return how;
}

// Each panel's frame takes its own glass, landscape or turned, and its whole
// memory where the glass leaves rows hidden, and says its sizes otherwise.
TEST(FrameConversion, EachPanelsFrameTakesItsGlassAndSaysItsSizes) {
  for (const PanelFrame &panel : kPanelFrames) {
    SCOPED_TRACE(panel.name);
    FrameConversion how = conversionFor(panel);
    const support::GrayPicture picture = asymmetricPicture(panel.width, panel.visibleRows);
    const ConvertedFrame frame = imaging::convertToFrame(picture, how);
    ASSERT_EQ(frame.status, FrameStatus::Done) << frame.problem;
    EXPECT_EQ(frame.bytes.size(), panel.frameBytes);
    const support::GrayPicture shown =
        imaging::toLandscape(frame.bytes, imaging::Layout::frame(how.frame));
    ASSERT_EQ(shown.width, panel.width);
    ASSERT_EQ(shown.height, panel.memoryRows);
    for (int y = 0; y < panel.memoryRows; ++y) {
      for (int x = 0; x < panel.width; ++x) {
        ASSERT_EQ(shown.at(x, y), y < panel.visibleRows ? picture.at(x, y) : 255) << x << ", " << y;
      }
    }
    EXPECT_EQ(imaging::convertToFrame(asymmetricPicture(panel.width, panel.memoryRows), how).status,
              FrameStatus::Done);

    how.orientation = Orientation::Portrait;
    const ConvertedFrame turned =
        imaging::convertToFrame(asymmetricPicture(panel.visibleRows, panel.width), how);
    EXPECT_EQ(turned.status, FrameStatus::Done) << turned.problem;
    EXPECT_EQ(turned.bytes.size(), panel.frameBytes);

    how.orientation = Orientation::Landscape;
    const ConvertedFrame wrong =
        imaging::convertToFrame(asymmetricPicture(panel.width + 1, panel.visibleRows), how);
    EXPECT_EQ(wrong.status, FrameStatus::WrongSize);
    const std::string takes =
        "a frame takes " + std::to_string(panel.width) + " x " + std::to_string(panel.visibleRows);
    EXPECT_NE(wrong.problem.find(takes), std::string::npos) << wrong.problem;
    EXPECT_EQ(wrong.problem.find("hidden rows") != std::string::npos,
              panel.memoryRows > panel.visibleRows)
        << wrong.problem;
  }
}

// A picture is portrait when its long side lies across the glass's: taller
// than wide on the wide panels, wider than tall on the 4.2-inch panel's
// 300 x 400 frame, and never on the square 1.54-inch glass.
TEST(FrameConversion, APictureIsPortraitWhenItLiesAcrossTheGlass) {
  struct Case {
    const char *panel;
    int width;
    int height;
    Orientation orientation;
  } cases[] = {
      {"2.13", 122, 250, Orientation::Portrait},  {"2.13", 250, 122, Orientation::Landscape},
      {"2.9", 100, 101, Orientation::Portrait},   {"4.2", 400, 300, Orientation::Portrait},
      {"4.2", 300, 400, Orientation::Landscape},  {"1.54", 100, 300, Orientation::Landscape},
      {"1.54", 300, 100, Orientation::Landscape}, {"2.66", 50, 50, Orientation::Landscape},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.panel) + ": " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    const EPD_PanelRow *row = imaging::panelNamed(c.panel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(imaging::orientationOfSize(c.width, c.height, imaging::geometryOf(*row)),
              c.orientation);
  }
}

// --fit fills the panel's own glass: a black picture twice as wide as tall
// on the 1.54-inch panel's 200 x 200 is 200 x 100, rows 50 to 149.
TEST(FrameConversion, FitFillsThePanelsOwnGlass) {
  const support::GrayPicture wide{100, 50, std::vector<std::uint8_t>(5000, 0)};
  FrameConversion how = conversionFor(kPanelFrames[3]);
  how.fit = true;
  const support::GrayPicture shown = imaging::toLandscape(imaging::convertToFrame(wide, how).bytes,
                                                          imaging::Layout::frame(how.frame));
  EXPECT_EQ(shown.at(100, 49), 255);
  EXPECT_EQ(shown.at(0, 50), 0);
  EXPECT_EQ(shown.at(199, 149), 0);
  EXPECT_EQ(shown.at(100, 150), 255);
}

// --fit's grey under each pixel, as a plain reference takes it: the mean of
// the source pixels from the one its left (top) edge lies in to the one its
// right (bottom) edge is nearest, at least one, rounded; white round it.
support::GrayPicture plainFit(const support::GrayPicture &source, int width, int height) {
  support::GrayPicture fitted{
      width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 255)};
  const imaging::Placement placed = imaging::placementIn(source, width, height);
  const double stepX = static_cast<double>(source.width) / placed.width;
  const double stepY = static_cast<double>(source.height) / placed.height;
  for (int y = 0; y < placed.height; ++y) {
    for (int x = 0; x < placed.width; ++x) {
      const int left = std::min(static_cast<int>(x * stepX), source.width - 1);
      const int top = std::min(static_cast<int>(y * stepY), source.height - 1);
      const int right = std::clamp(static_cast<int>((x + 1) * stepX + 0.5), left + 1, source.width);
      const int bottom =
          std::clamp(static_cast<int>((y + 1) * stepY + 0.5), top + 1, source.height);
      std::uint32_t sum = 0;
      for (int sy = top; sy < bottom; ++sy) {
        for (int sx = left; sx < right; ++sx) sum += source.at(sx, sy);
      }
      const auto count = static_cast<std::uint32_t>((right - left) * (bottom - top));
      fitted.pixels[static_cast<std::size_t>(placed.top + y) * width + placed.left + x] =
          static_cast<std::uint8_t>((sum + count / 2) / count);
    }
  }
  return fitted;
}

TEST(FrameConversion, FitGivesEachPixelTheRoundedMeanUnderIt) {
  // Shrunk a little, a lot and unevenly, enlarged, single rows and columns,
  // odd sizes, and a source wider than a block of columns plus a few.
  struct Row {
    int width;
    int height;
  };
  const Row sources[] = {{1000, 600}, {251, 123}, {1, 1},   {1, 500}, {700, 1}, {37, 3},
                         {33, 290},   {77, 41},   {499, 9}, {3, 7},   {66, 66}, {39, 15}};
  std::uint32_t seed = 1;
  for (const Row &source : sources) {
    for (const Row &into : {Row{250, 122}, Row{122, 250}, Row{13, 5}}) {
      SCOPED_TRACE(std::to_string(source.width) + " x " + std::to_string(source.height) + " into " +
                   std::to_string(into.width) + " x " + std::to_string(into.height));
      const support::GrayPicture picture = noise(source.width, source.height, ++seed);
      EXPECT_EQ(imaging::fitInto(picture, into.width, into.height).pixels,
                plainFit(picture, into.width, into.height).pixels);
    }
  }
}

// With nothing black where the picture was placed, --fit lost its lines
// exactly when the source had a dark pixel: one below the threshold (above
// its mirror when inverted), among many, or in the last few.
TEST(FrameConversion, FitLostLinesCountsEachPixelBelowTheThreshold) {
  struct Row {
    int grey;
    int threshold;
    bool invert;
    bool dark;
  };
  const Row rows[] = {
      {127, 128, false, true}, {128, 128, false, false}, {0, 1, false, true},
      {0, 0, false, false},    {254, 255, false, true},  {129, 127, true, true},
      {128, 127, true, false}, {255, 1, true, true},     {255, 0, true, false},
  };
  const imaging::Placement placement{0, 0, 10, 10};
  const imaging::Bits allWhite{10, 10, std::vector<std::uint8_t>(100, 1)};
  for (const Row &row : rows) {
    for (const int at : {70, 258}) {
      SCOPED_TRACE("grey " + std::to_string(row.grey) + ", threshold " +
                   std::to_string(row.threshold) + (row.invert ? ", inverted" : "") + ", pixel " +
                   std::to_string(at));
      // Paper that is never dark, but for the one pixel.
      support::GrayPicture source{130, 2, std::vector<std::uint8_t>(260, row.invert ? 0 : 255)};
      source.pixels[at] = static_cast<std::uint8_t>(row.grey);
      EXPECT_EQ(imaging::fitLostLines(source, placement, allWhite,
                                      {imaging::Dither::Threshold, row.threshold, row.invert}),
                row.dark);
    }
  }
}

}  // namespace
