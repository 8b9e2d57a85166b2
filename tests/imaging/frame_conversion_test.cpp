// The conversion other programs call: which sizes make a frame, where the
// picture lands in it, and what is white around it.
#include "frame_conversion.h"

#include <gtest/gtest.h>

#include "memory_order.h"
#include "panel_terms.h"
#include "tool_run.h"

namespace {

using namespace epd_test;
using epd_image::ConvertedFrame;
using epd_image::FrameConversion;
using epd_image::FrameStatus;
using epd_image::Orientation;

epd::GrayPicture landscapeOf(const ConvertedFrame &frame) {
  return epd_image::toLandscape(frame.bytes, epd_image::Layout::frame());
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
        epd_image::convertToFrame(asymmetricPicture(row.width, row.height), how);
    EXPECT_EQ(frame.status, row.status) << frame.problem;
    EXPECT_EQ(frame.bytes.size(), row.status == FrameStatus::Done ? kFrameBytes : 0u);
  }
}

TEST(FrameConversion, VisibleRowsLandOnTopAndTheHiddenRowsStayWhite) {
  const epd::GrayPicture picture = asymmetricPicture(kLandscapeWidth, kGlassRows);
  const epd::GrayPicture shown = landscapeOf(epd_image::convertToFrame(picture, {}));
  for (int y = 0; y < kLandscapeHeight; ++y) {
    for (int x = 0; x < kLandscapeWidth; ++x) {
      ASSERT_EQ(shown.at(x, y), y < kGlassRows ? picture.at(x, y) : 255) << x << ", " << y;
    }
  }
}

TEST(FrameConversion, FitFillsTheVisibleAreaInEitherOrientation) {
  // A black picture twice as wide as tall: it fills the width of the area.
  const epd::GrayPicture wide{100, 50, std::vector<std::uint8_t>(5000, 0)};
  FrameConversion how;
  how.fit = true;
  // Landscape: 250 x 125 does not fit 122 rows, so 244 x 122, columns 3 to 246.
  const epd::GrayPicture landscape = landscapeOf(epd_image::convertToFrame(wide, how));
  EXPECT_EQ(landscape.at(2, 60), 255);
  EXPECT_EQ(landscape.at(3, 0), 0);
  EXPECT_EQ(landscape.at(246, 121), 0);
  EXPECT_EQ(landscape.at(247, 60), 255);
  EXPECT_EQ(landscape.at(100, kGlassRows), 255);
  // Portrait: 122 x 61 in the middle of 250 rows (94 to 154), which are
  // landscape columns; its 122 columns are landscape rows 0 to 121.
  how.orientation = Orientation::Portrait;
  const epd::GrayPicture portrait = landscapeOf(epd_image::convertToFrame(wide, how));
  EXPECT_EQ(portrait.at(93, 60), 255);
  EXPECT_EQ(portrait.at(94, 0), 0);
  EXPECT_EQ(portrait.at(154, 121), 0);
  EXPECT_EQ(portrait.at(155, 60), 255);
  EXPECT_EQ(portrait.at(120, kGlassRows), 255);
}

}  // namespace
