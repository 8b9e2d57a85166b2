#include "frame_conversion.h"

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

// The sizes a picture may have without --fit: the visible area, and the
// memory with its hidden rows; then the visible area alone, which --fit fills.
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

// A portrait raster (width x height, row-major) as the landscape frame holds
// it: the panel turned back a quarter anticlockwise, so portrait column x is
// landscape row width - 1 - x and portrait row y is landscape column y.
std::vector<std::uint8_t> turnedToLandscape(const std::vector<std::uint8_t> &portrait, int width,
                                            int height) {
  std::vector<std::uint8_t> landscape(portrait.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      landscape[static_cast<std::size_t>(width - 1 - x) * height + y] =
          portrait[static_cast<std::size_t>(y) * width + x];
    }
  }
  return landscape;
}

// Rows below the picture, up to the memory's 128, are paper.
void padToMemoryRows(std::vector<std::uint8_t> &landscape, std::uint8_t paper) {
  landscape.resize(static_cast<std::size_t>(kLandscapeWidth) * kMemoryRows, paper);
}

}  // namespace

ConvertedFrame convertToFrame(const epd::GrayPicture &picture, const FrameConversion &how) {
  ConvertedFrame result;
  const Size visible = visibleSize(how.orientation);
  epd::GrayPicture fitted;
  Placement placement;
  if (hasSize(picture, visible) || hasSize(picture, memorySize(how.orientation))) {
    fitted = picture;
  } else if (how.fit && picture.width > 0 && picture.height > 0) {
    placement = placementIn(picture, visible.width, visible.height);
    fitted = fitInto(picture, visible.width, visible.height);
  } else {
    result.status = FrameStatus::WrongSize;
    result.problem = "is " + sizeText({picture.width, picture.height}) + "; a frame takes " +
                     sizeText(visible) + " (or " + sizeText(memorySize(how.orientation)) +
                     " with the hidden " +
                     (how.orientation == Orientation::Landscape ? "rows" : "columns") + ")";
    return result;
  }

  // Black and white in the picture's own orientation, so that diffusion runs
  // over it as it would in any other program that dithers it.
  Bits bits = toBits(fitted, how.quantise);
  result.thinLinesLost = how.fit && fitLostLines(picture, placement, bits, how.quantise);
  if (how.orientation == Orientation::Portrait) {
    bits.white = turnedToLandscape(bits.white, fitted.width, fitted.height);
    fitted.pixels = turnedToLandscape(fitted.pixels, fitted.width, fitted.height);
  }
  bits.width = fitted.width = kLandscapeWidth;
  bits.height = fitted.height = kMemoryRows;
  padToMemoryRows(bits.white, kWhiteBit);
  padToMemoryRows(fitted.pixels, kPaper);
  result.bytes = toMemoryOrder(bits, Layout::frame());
  result.placed = std::move(fitted);
  return result;
}

}  // namespace epd_image
