#include "frame_conversion.h"

#include <algorithm>

#include "fit.h"
#include "memory_order.h"

namespace imaging {
namespace {

constexpr std::uint8_t kPaper = 255;
constexpr std::uint8_t kWhiteBit = 1;

struct Size {
  int width;
  int height;
};

// The sizes a picture may have without fitting: the visible area (which a
// fitted picture fills), or the whole memory with its hidden rows.
Size visibleSize(const FrameGeometry &frame, Orientation orientation) {
  return orientation == Orientation::Landscape ? Size{frame.width, frame.visibleRows}
                                               : Size{frame.visibleRows, frame.width};
}

Size memorySize(const FrameGeometry &frame, Orientation orientation) {
  return orientation == Orientation::Landscape ? Size{frame.width, frame.memoryRows}
                                               : Size{frame.memoryRows, frame.width};
}

bool hasSize(const support::GrayPicture &picture, Size size) {
  return picture.width == size.width && picture.height == size.height;
}

bool takes(const FrameGeometry &frame, Orientation orientation,
           const support::GrayPicture &picture) {
  return hasSize(picture, visibleSize(frame, orientation)) ||
         hasSize(picture, memorySize(frame, orientation));
}

std::string sizeText(Size size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// "a frame takes 250 x 122 (or 250 x 128 with the hidden rows)".
std::string sizesTaken(const FrameGeometry &frame, Orientation orientation) {
  std::string words = "a frame takes " + sizeText(visibleSize(frame, orientation));
  if (!frame.hasHiddenRows()) return words;
  return words + " (or " + sizeText(memorySize(frame, orientation)) + " with the hidden " +
         (orientation == Orientation::Landscape ? "rows" : "columns") + ")";
}

// A raster (width x height, row-major) as the landscape frame holds it (250 x
// 128 on the 2.13-inch panel), `paper` where it does not reach. A portrait one
// is the panel turned back a quarter anticlockwise: portrait column x is
// landscape row width - 1 - x and portrait row y is landscape column y.
std::vector<std::uint8_t> inLandscape(const FrameGeometry &frame,
                                      const std::vector<std::uint8_t> &raster, int width,
                                      int height, Orientation orientation, std::uint8_t paper) {
  const std::size_t frameSize = static_cast<std::size_t>(frame.width) * frame.memoryRows;
  if (orientation == Orientation::Landscape) {
    // The raster's rows are the frame's first rows: copied once, not over paper.
    std::vector<std::uint8_t> landscape(raster.begin(), raster.end());
    landscape.resize(frameSize, paper);
    return landscape;
  }
  std::vector<std::uint8_t> landscape(frameSize, paper);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      landscape[static_cast<std::size_t>(width - 1 - x) * height + y] =
          raster[static_cast<std::size_t>(y) * width + x];
    }
  }
  return landscape;
}

Orientation turned(Orientation orientation) {
  return orientation == Orientation::Landscape ? Orientation::Portrait : Orientation::Landscape;
}

// The picture upright on the glass: as given, or fitted into the visible
// area; null with result's reason when it neither fits nor may be fitted.
const support::GrayPicture *uprightOnGlass(const support::GrayPicture &picture,
                                           const FrameConversion &how, ConvertedFrame &result,
                                           support::GrayPicture &fitted, Placement &placement) {
  const FrameGeometry &frame = how.frame;
  if (takes(frame, how.orientation, picture)) return &picture;
  if (!how.fit || picture.width <= 0 || picture.height <= 0) {
    result.status = FrameStatus::WrongSize;
    result.problem = "is " + sizeText({picture.width, picture.height}) + "; " +
                     sizesTaken(frame, how.orientation);
    result.fitsTurned = takes(frame, turned(how.orientation), picture);
    return nullptr;
  }
  const Size visible = visibleSize(frame, how.orientation);
  placement = placementIn(picture, visible.width, visible.height);
  fitted = fitInto(picture, visible.width, visible.height);
  return &fitted;
}

support::GrayPicture placedInLandscape(const support::GrayPicture &upright,
                                       const FrameConversion &how) {
  return {how.frame.width, how.frame.memoryRows,
          inLandscape(how.frame, upright.pixels, upright.width, upright.height, how.orientation,
                      kPaper)};
}

}  // namespace

Orientation orientationOfSize(int width, int height, const FrameGeometry &frame) {
  const bool glassWide = frame.width > frame.visibleRows;
  const bool glassTall = frame.width < frame.visibleRows;
  const bool turnedRound = (glassWide && width < height) || (glassTall && width > height);
  return turnedRound ? Orientation::Portrait : Orientation::Landscape;
}

ConvertedFrame convertToFrame(const support::GrayPicture &picture, const FrameConversion &how) {
  ConvertedFrame result;
  const FrameGeometry &frame = how.frame;
  support::GrayPicture fitted;
  Placement placement;
  const support::GrayPicture *upright = uprightOnGlass(picture, how, result, fitted, placement);
  if (upright == nullptr) return result;

  // Black and white in the picture's own orientation, so that diffusion runs
  // over it as it would in any other program that dithers it.
  Bits bits = toBits(*upright, how.quantise);
  result.thinLinesLost = upright == &fitted && fitLostLines(picture, placement, bits, how.quantise);
  if (how.orientation == Orientation::Portrait) {
    bits.white =
        inLandscape(frame, bits.white, upright->width, upright->height, how.orientation, kWhiteBit);
    bits.width = frame.width;
    bits.height = frame.memoryRows;
  }
  result.bytes = toMemoryOrder(bits, Layout::frame(frame));
  if (how.withPlacedPicture) result.placed = placedInLandscape(*upright, how);
  return result;
}

ConvertedFrame placeOnFrame(const support::GrayPicture &picture, const FrameConversion &how) {
  ConvertedFrame result;
  support::GrayPicture fitted;
  Placement placement;
  const support::GrayPicture *upright = uprightOnGlass(picture, how, result, fitted, placement);
  if (upright != nullptr) result.placed = placedInLandscape(*upright, how);
  return result;
}

std::vector<std::uint8_t> frameWithPicture(const Bits &ink, int x, int y,
                                           const FrameGeometry &frame) {
  const Layout layout = Layout::frame(frame);
  Bits whole{
      layout.width, layout.height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(layout.width) * layout.height, kWhiteBit)};
  for (int row = 0; row < ink.height; ++row) {
    for (int column = 0; column < ink.width; ++column) {
      whole.white[static_cast<std::size_t>(y + row) * whole.width + x + column] =
          ink.at(column, row) ? kWhiteBit : 0;
    }
  }
  return toMemoryOrder(whole, layout);
}

}  // namespace imaging
