#include "picture_placement.h"

#include "2in13_epd.h"
#include "memory_order.h"

namespace epd_shell {

bool placePicture(const epd::GrayPicture &picture, int x, int y,
                  const epd_image::Quantise &quantise, PlacedPicture &placed,
                  std::string &problem) {
  const epd_image::Layout frame = epd_image::Layout::frame();
  if (picture.width > EPD_HEIGHT - x || picture.height > EPD_VISIBLE_WIDTH - y) {
    problem = "is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
              "; at " + std::to_string(x) + "," + std::to_string(y) +
              " it reaches past the glass's " + std::to_string(EPD_HEIGHT) + " x " +
              std::to_string(EPD_VISIBLE_WIDTH);
    return false;
  }
  const epd_image::Bits ink = epd_image::toBits(picture, quantise);
  epd_image::Bits whole{
      frame.width, frame.height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(frame.width) * frame.height, 1)};
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.width; ++column) {
      whole.white[static_cast<std::size_t>(y + row) * whole.width + x + column] =
          ink.at(column, row) ? 1 : 0;
    }
  }
  placed.frame = epd_image::toMemoryOrder(whole, frame);
  placed.rect = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                 static_cast<std::uint16_t>(picture.width),
                 static_cast<std::uint16_t>(picture.height)};
  return true;
}

}  // namespace epd_shell
