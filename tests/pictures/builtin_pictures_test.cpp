// The built-in pictures as the library holds them, read the way round the
// glass shows them.
#include <gtest/gtest.h>

#include <vector>

#include "memory_order.h"
#include "panel_terms.h"
#include "pictures.h"

namespace {

using namespace tests;

// A pointer carries no length, so the base map's size is used for each frame; a picture passed
// here must hold at least that many bytes.
support::GrayPicture landscape(const uint8_t *frame) {
  return imaging::toLandscape(std::vector<std::uint8_t>(frame, frame + sizeof gImage_basemap),
                              imaging::Layout::frame());
}

// Both ends are included, so a single row or column is asked for by giving the same value twice.
// Only pixels of exactly 0 count.
int blackIn(const support::GrayPicture &picture, int left, int top, int right, int bottom) {
  int black = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) black += picture.at(x, y) == 0;
  }
  return black;
}

TEST(BuiltInPictures, BaseMapRectangleIsOnePixelFromNineTwentyFiveToTwoThirtyNineOneHundredFour) {
  const support::GrayPicture map = landscape(gImage_basemap);
  // With these numbers the top and bottom edges are checked from x 19 to 229, and the sides from y
  // 35 to 94.
  constexpr int kLeft = 9, kTop = 25, kRight = 239, kBottom = 104, kStraightFrom = 10;
  // The edges, straight away from the rounded corners.
  for (int x = kLeft + kStraightFrom; x <= kRight - kStraightFrom; ++x) {
    ASSERT_EQ(map.at(x, kTop), 0) << x;
    ASSERT_EQ(map.at(x, kBottom), 0) << x;
  }
  for (int y = kTop + kStraightFrom; y <= kBottom - kStraightFrom; ++y) {
    ASSERT_EQ(map.at(kLeft, y), 0) << y;
    ASSERT_EQ(map.at(kRight, y), 0) << y;
  }
  // Blank inside: within the corners' arcs, and beside the straight edges.
  EXPECT_EQ(blackIn(map, kLeft + 2, kTop + 2, kRight - 2, kBottom - 2), 0);
  // The box above starts two pixels in. The ring between it and the edges is checked only along
  // the straight parts, such as row 26 from x 19 to 229, because a corner's arc may cross it.
  const int s = kStraightFrom;
  EXPECT_EQ(blackIn(map, kLeft + s, kTop + 1, kRight - s, kTop + 1), 0);
  EXPECT_EQ(blackIn(map, kLeft + s, kBottom - 1, kRight - s, kBottom - 1), 0);
  EXPECT_EQ(blackIn(map, kLeft + 1, kTop + s, kLeft + 1, kBottom - s), 0);
  EXPECT_EQ(blackIn(map, kRight - 1, kTop + s, kRight - 1, kBottom - s), 0);
  // Runs from x 8 to 240, one past each side, so the diagonal neighbours of the corners are
  // covered too.
  EXPECT_EQ(blackIn(map, kLeft - 1, kTop - 1, kRight + 1, kTop - 1), 0) << "one pixel: above";
  EXPECT_EQ(blackIn(map, kLeft - 1, kBottom + 1, kRight + 1, kBottom + 1), 0) << "below";
  EXPECT_EQ(blackIn(map, kLeft - 1, kTop, kLeft - 1, kBottom), 0) << "left";
  EXPECT_EQ(blackIn(map, kRight + 1, kTop, kRight + 1, kBottom), 0) << "right";
  // Rounded: the corner pixels themselves are paper.
  EXPECT_EQ(map.at(kLeft, kTop), 255);
  EXPECT_EQ(map.at(kRight, kBottom), 255);
}

TEST(BuiltInPictures, FramesKeepTheirInkOnTheGlass) {
  for (const uint8_t *frame : {gImage_0, gImage_1, gImage_basemap}) {
    const support::GrayPicture picture = landscape(frame);
    // Without this an all-white frame would pass the next check.
    EXPECT_GT(blackIn(picture, 0, 0, kLandscapeWidth - 1, kGlassRows - 1), 0);
    // The frame has more rows than the glass; ink in those from kGlassRows down would never be
    // seen.
    EXPECT_EQ(blackIn(picture, 0, kGlassRows, kLandscapeWidth - 1, kLandscapeHeight - 1), 0);
  }
}

}  // namespace
