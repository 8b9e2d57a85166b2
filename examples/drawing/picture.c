#include <stdint.h>

#include "epd_gui.h"
#include "recipe.h"

/* A 16 x 16 picture as it looks, one row a line, the top bit leftmost, a set
   bit black. */
static const uint16_t kHeart[16] = {
    0x0000, 0x1C38, 0x3E7C, 0x7FFE, 0x7FFE, 0x7FFE, 0x3FFC, 0x1FF8,
    0x0FF0, 0x07E0, 0x03C0, 0x0180, 0x0000, 0x0000, 0x0000, 0x0000,
};

/* Draws the picture with its top left corner at (x, y), scaled up. */
static void drawPicture(uint16_t x, uint16_t y, uint16_t scale) {
  for (uint16_t row = 0; row < 16 * scale; ++row) {
    for (uint16_t column = 0; column < 16 * scale; ++column) {
      if (kHeart[row / scale] & (0x8000 >> (column / scale))) {
        Gui_SetPixel(x + column, y + row, EPD_BLACK);
      }
    }
  }
}

void draw(void) {
  drawPicture(10, 10, 1);
  drawPicture(40, 10, 2);
  drawPicture(90, 10, 6);
}
