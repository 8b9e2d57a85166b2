// Drawing one glyph cell of a fixed-pitch font, for the fixed text calls and
// the UTF-8 ones alike.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "drawing/gui_fill.h"
#include "epd_gui_image.h"
#include "fonts.h"

namespace drawing {

// The codes of a font's table, in order.
constexpr uint8_t kFirstGlyphCode = 32;
constexpr uint8_t kLastGlyphCode = 126;

inline size_t bytesPerGlyphRow(uint16_t pixelWidth) { return (pixelWidth + 7u) / 8u; }

inline size_t bytesPerGlyph(const GuiFont &font) {
  return bytesPerGlyphRow(font.width) * font.height;
}

// The glyph of a code of the fixed table, null for a code outside it.
inline const uint8_t *asciiGlyph(const GuiFont &font, uint32_t code) {
  if (code < kFirstGlyphCode || code > kLastGlyphCode) return nullptr;
  return font.table + (code - kFirstGlyphCode) * bytesPerGlyph(font);
}

// Writes whole cells of one font in one pair of colours into a target, with
// its rotation, mirror and extents read once for a whole text.
class GlyphWriter {
 public:
  GlyphWriter(const GuiImage &target, const GuiFont &font, uint16_t background,
              uint16_t foreground);

  // The cell with its top-left corner at (x, y), the pixels Gui_SetPixel would
  // keep; `glyph` null reads as a blank cell.
  void draw(uint16_t x, uint16_t y, const uint8_t *glyph) const;

 private:
  void drawByPixels(uint16_t x, uint16_t y, const uint8_t *glyph) const;

  const GuiFont &font_;
  uint16_t background_;
  uint16_t foreground_;
  Placement placement_;
};

// Where the cells of a text go in a target's area, cell after cell from
// (xStart, yStart).
class TextCursor {
 public:
  TextCursor(const GuiImage &target, uint16_t xStart, uint16_t yStart, const GuiFont &font)
      : areaWidth_(target.width),
        areaHeight_(target.height),
        xStart_(xStart),
        yStart_(yStart),
        x_(xStart),
        y_(yStart),
        font_(font) {}

  // Moves to where the next cell fits: past the right edge back to the
  // starting column one line down; past the bottom back to the starting line,
  // one cell right. The sums are compared at full width; only the position wraps.
  void placeCell() {
    if (uint32_t{x_} + font_.width > areaWidth_) {
      x_ = xStart_;
      y_ = static_cast<uint16_t>(y_ + font_.height);
    }
    if (uint32_t{y_} + font_.height > areaHeight_) {
      y_ = yStart_;
      x_ = static_cast<uint16_t>(x_ + font_.width);
    }
  }
  void advance() { x_ = static_cast<uint16_t>(x_ + font_.width); }
  void newLine() {
    x_ = xStart_;
    y_ = static_cast<uint16_t>(y_ + font_.height);
  }
  uint16_t x() const { return x_; }
  uint16_t y() const { return y_; }

 private:
  uint16_t areaWidth_;
  uint16_t areaHeight_;
  uint16_t xStart_;
  uint16_t yStart_;
  uint16_t x_;
  uint16_t y_;
  const GuiFont &font_;
};

}  // namespace drawing
