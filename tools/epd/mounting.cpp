/*
 * Carries sizes, positions and pixels from the glass as the viewer sees it to the landscape glass.
 * The turn comes from the option or else the environment. A picture then passes through
 * withoutHalfTurn, which folds 180 and 270 into 0 and 90, and its black-and-white bits through
 * onLandscapeGlass. That order matters, because landscapePoint tells only 90 from the rest and
 * would place 180 or 270 as if it were 0.
 */
#include "mounting.h"

#include <algorithm>
#include <cstdlib>

#include "option_values.h"
#include "printable_text.h"

namespace tools::epd {
namespace {

constexpr int kQuarterTurn = 90;
constexpr int kHalfTurn = 180;
constexpr int kThreeQuarterTurn = 270;

struct Point {
  int x;
  int y;
};

// The landscape point under the viewer's point (x, y) of the glass turned 0
// or 90 degrees. A quarter turn is the portrait conversion's: portrait
// column x is landscape row rows - 1 - x, portrait row y landscape column y.
Point landscapePoint(int x, int y, int rotation, const imaging::FrameGeometry &frame) {
  // On a glass of 122 visible rows the viewer's top left (0, 0) is landscape (0, 121), and (5, 10)
  // is (10, 116).
  if (rotation == kQuarterTurn) return {y, frame.visibleRows - 1 - x};
  return {x, y};
}

}  // namespace

bool chooseRotation(int option, int &rotation, std::string &error) {
  if (option != command_line::kRotationNotGiven) {
    rotation = option;
    return true;
  }
  rotation = 0;
  const char *named = std::getenv(kRotateVariable);
  // A variable set to nothing counts as unset and leaves the turn at 0.
  if (named == nullptr || *named == '\0') return true;
  command_line::OptionValues values;
  if (command_line::parseRotate(named, values, error)) {
    rotation = values.rotation;
    return true;
  }
  error = std::string(kRotateVariable) + " is " + support::quoted(named) +
          "; it takes 0, 90, 180 or 270, the panel's turn clockwise from landscape";
  return false;
}

bool turnedUpright(int rotation) {
  return rotation == kQuarterTurn || rotation == kThreeQuarterTurn;
}

ViewedSize viewedGlass(const imaging::FrameGeometry &frame, int rotation) {
  if (turnedUpright(rotation)) return {frame.visibleRows, frame.width};
  return {frame.width, frame.visibleRows};
}

ViewedPicture withoutHalfTurn(const support::GrayPicture &picture, int x, int y, int rotation,
                              const imaging::FrameGeometry &frame) {
  if (rotation < kHalfTurn) return {picture, x, y, rotation};
  ViewedPicture turned{picture, 0, 0, rotation - kHalfTurn};
  // The pixels lie row after row, so reversing the whole run turns the picture by 180 degrees
  // without changing its width or height.
  std::reverse(turned.picture.pixels.begin(), turned.picture.pixels.end());
  const ViewedSize glass = viewedGlass(frame, rotation);
  // The gap on the far side becomes the offset: on a glass 296 wide, a picture 50 wide at x 10
  // moves to 236.
  turned.x = glass.width - x - picture.width;
  turned.y = glass.height - y - picture.height;
  return turned;
}

BitsOnGlass onLandscapeGlass(const imaging::Bits &viewed, int x, int y, int rotation,
                             const imaging::FrameGeometry &frame) {
  const Point first = landscapePoint(x, y, rotation, frame);
  const Point last = landscapePoint(x + viewed.width - 1, y + viewed.height - 1, rotation, frame);
  BitsOnGlass placed;
  // A quarter turn makes another corner the top left, hence the smaller of each pair. On 122 rows
  // a block 2 wide and 3 high at (0, 0) has its ends at (0, 121) and (2, 120), so it lands at (0,
  // 120), 3 wide and 2 high.
  placed.x = std::min(first.x, last.x);
  placed.y = std::min(first.y, last.y);
  placed.bits.width = std::abs(last.x - first.x) + 1;
  placed.bits.height = std::abs(last.y - first.y) + 1;
  placed.bits.white.resize(viewed.white.size());
  for (int row = 0; row < viewed.height; ++row) {
    for (int column = 0; column < viewed.width; ++column) {
      const Point at = landscapePoint(x + column, y + row, rotation, frame);
      placed.bits
          .white[static_cast<std::size_t>(at.y - placed.y) * placed.bits.width + at.x - placed.x] =
          viewed.white[static_cast<std::size_t>(row) * viewed.width + column];
    }
  }
  return placed;
}

}  // namespace tools::epd
