#include "frame_conversion.h"

#include <algorithm>

#include "2in13_epd.h"
#include "fit.h"
#include "memory_order.h"

namespace epd_image {
namespace {

constexpr int kLandscapeWidth = EPD_HEIGHT;
constexpr int kVisibleRows = EPD_VISIBLE_WIDTH;
constexpr int kMemoryRows = EPD_WIDTH;
constexpr std::uint8_t kPaper = 255;
constexpr std::uint8_t kWhiteBit = 1;

struct Size {
  int width;
  int height;
};

// The sizes a picture may have without fitting: the visible area (which a
// fitted picture fills), or the whole memory with its hidden rows.
Size visibleSize(Orientation orientation) {
  return orientation == Orientation::Landscape ? Size{kLandscapeWidth, kVisibleRows}
                                               : Size{kVisibleRows, kLandscapeWidth};
}

Size memorySize(Orientation orientation) {
  return orientation == Orientation::Landscape ? Size{kLandscapeWidth, kMemoryRows}
                                               : Size{kMemoryRows, kLandscapeWidth};
}

bool hasSize(const epd::GrayPicture &picture, Size size) {
  return picture.width == size.width && picture.height == size.height;
}

std::string sizeText(Size size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// A raster (width x height, row-major) as the landscape frame holds it, 250 x
// 128, `paper` where it does not reach. A portrait one is the panel turned
// back a quarter anticlockwise: portrait column x is landscape row
// width - 1 - x and portrait row y is landscape column y.
std::vector<std::uint8_t> inLandscape(const std::vector<std::uint8_t> &raster, int width,
                                      int height, Orientation orientation, std::uint8_t paper) {
  std::vector<std::uint8_t> landscape(static_cast<std::size_t>(kLandscapeWidth) * kMemoryRows,
                                      paper);
  if (orientation == Orientation::Landscape) {
    std::copy(raster.begin(), raster.end(), landscape.begin());
    return landscape;
  }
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

}  // namespace

Orientation orientationOfSize(int width, int height) {
  return width < height ? Orientation::Portrait : Orientation::Landscape;
}

ConvertedFrame convertToFrame(const epd::GrayPicture &picture, const FrameConversion &how) {
  ConvertedFrame result;
  const Size visible = visibleSize(how.orientation);
  const epd::GrayPicture *upright = &picture;
  epd::GrayPicture fitted;
  Placement placement;
  if (!hasSize(picture, visible) && !hasSize(picture, memorySize(how.orientation))) {
    if (!how.fit || picture.width <= 0 || picture.height <= 0) {
      result.status = FrameStatus::WrongSize;
      result.problem = "is " + sizeText({picture.width, picture.height}) + "; a frame takes " +
                       sizeText(visible) + " (or " + sizeText(memorySize(how.orientation)) +
                       " with the hidden " +
                       (how.orientation == Orientation::Landscape ? "rows" : "columns") + ")";
      const Orientation other = turned(how.orientation);
      result.fitsTurned =
          hasSize(picture, visibleSize(other)) || hasSize(picture, memorySize(other));
      return result;
    }
    placement = placementIn(picture, visible.width, visible.height);
    fitted = fitInto(picture, visible.width, visible.height);
    upright = &fitted;
  }

  // Black and white in the picture's own orientation, so that diffusion runs
  // over it as it would in any other program that dithers it.
  Bits bits = toBits(*upright, how.quantise);
  result.thinLinesLost = upright == &fitted && fitLostLines(picture, placement, bits, how.quantise);
  if (how.orientation == Orientation::Portrait) {
    bits.white =
        inLandscape(bits.white, upright->width, upright->height, how.orientation, kWhiteBit);
    bits.width = kLandscapeWidth;
    bits.height = kMemoryRows;
  }
  result.bytes = toMemoryOrder(bits, Layout::frame());
  if (how.withPlacedPicture) {
    result.placed = {
        kLandscapeWidth, kMemoryRows,
        inLandscape(upright->pixels, upright->width, upright->height, how.orientation, kPaper)};
  }
  return result;
}

}  // namespace epd_image
