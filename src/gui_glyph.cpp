/*
 * Paints one character cell through Gui_SetPixel, pixel by pixel, leaving non-ink pixels untouched
 * when the background is EPD_TRANSPARENT.
 */
#include "gui_glyph.h"

#include "epd_gui.h"

namespace gui {

void drawGlyph(uint16_t x, uint16_t y, const uint8_t *glyph, const GuiFont &font,
               uint16_t background, uint16_t foreground) {
  const size_t rowBytes = bytesPerGlyphRow(font.width);
  for (uint16_t r = 0; r < font.height; ++r) {
    // A null glyph has no ink, so its cell is background only.
    const uint8_t *row = glyph ? glyph + r * rowBytes : nullptr;
    for (uint16_t k = 0; k < font.width; ++k) {
      // For k = 10 this tests bit 0x20 of the row's second byte.
      const bool ink = row && (row[k / 8] & (0x80 >> (k % 8)));
      const uint16_t px = static_cast<uint16_t>(x + k);
      const uint16_t py = static_cast<uint16_t>(y + r);
      if (ink) {
        Gui_SetPixel(px, py, foreground);
      } else if (background != EPD_TRANSPARENT) {
        Gui_SetPixel(px, py, background);
      }
    }
  }
}

}  // namespace gui
