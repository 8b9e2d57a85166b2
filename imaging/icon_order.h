// Pictures for Gui_Draw_Icon: row-major, top row first, each row whole bytes
// with the most significant bit leftmost, a set bit white; the bits past the
// width in a row's last byte are zero.
#ifndef EPD_IMAGE_ICON_ORDER_H
#define EPD_IMAGE_ICON_ORDER_H

#include <cstdint>
#include <vector>

#include "memory_order.h"
#include "png_file.h"

namespace epd_image {

int iconRowBytes(int width);

std::vector<std::uint8_t> toIconOrder(const Bits &bits);
// bytes must hold iconRowBytes(width) * height.
epd::GrayPicture fromIconOrder(const std::vector<std::uint8_t> &bytes, int width, int height);

}  // namespace epd_image

#endif
