/*
 * Draws one-bit pictures into the global Image pixel by pixel; both calls share one loop and
 * differ only in whether white pixels are painted or skipped.
 */
#include "epd_icon.h"

#include <stddef.h>

#include "drawing/gui_fill.h"
#include "epd_gui.h"

using namespace drawing;

namespace {

void drawIcon(uint16_t x, uint16_t y, const uint8_t *icon, uint16_t width, uint16_t height,
              bool paintWhite) {
  if (icon == nullptr) return;
  const Painter black(Image, EPD_BLACK);
  const Painter white(Image, EPD_WHITE);
  // Each row starts on a byte: a width of 12 takes 19 / 8 = 2 bytes.
  const size_t rowBytes = (width + 7u) / 8u;
  for (uint16_t r = 0; r < height; ++r) {
    const uint8_t *row = icon + r * rowBytes;
    const uint16_t py = static_cast<uint16_t>(y + r);
    for (uint16_t k = 0; k < width; ++k) {
      const uint16_t px = static_cast<uint16_t>(x + k);
      // For k = 10 this tests 0x80 >> 2 = 0x20 in byte 1; a clear bit is black.
      if ((row[k / 8] & (0x80 >> (k % 8))) == 0) {
        black.pixel(px, py);
      } else if (paintWhite) {
        white.pixel(px, py);
      }
    }
  }
}

}  // namespace

void Gui_Draw_Icon(uint16_t x, uint16_t y, const uint8_t *icon, uint16_t width, uint16_t height) {
  drawIcon(x, y, icon, width, height, true);
}

void Gui_Draw_Icon_Ink(uint16_t x, uint16_t y, const uint8_t *icon, uint16_t width,
                       uint16_t height) {
  drawIcon(x, y, icon, width, height, false);
}
