/*
 * Draws and measures UTF-8 text in equal cells, sized by the font's ascii member. Each loop takes
 * one piece at a time from nextPiece, which also moves the text pointer on. Drawing goes to the
 * global Image, which must be set up first; measuring does not touch it.
 */
#include "epd_text.h"

#include "drawing/gui_dots.h"
#include "drawing/gui_glyph.h"
#include "drawing/gui_text_box.h"
#include "drawing/gui_utf8_font.h"
#include "epd_gui.h"

using namespace drawing;

// The UTF-8 calls draw into the global record, as the fixed calls do.

void Gui_Draw_Utf8(uint16_t xStart, uint16_t yStart, const char *text, const GuiUtf8Font *font,
                   uint16_t background, uint16_t foreground) {
  if (text == nullptr || font == nullptr) return;
  const GuiFont &cell = *font->ascii;
  const GlyphWriter glyphs(Image, cell, background, foreground);
  TextCursor cursor(Image, xStart, yStart, cell);
  while (*text != '\0') {
    const TextPiece piece = nextPiece(text, *font);
    if (piece.kind == TextPiece::kNewline) {
      cursor.newLine();
    } else if (piece.kind == TextPiece::kGlyph) {
      // The cell is settled before x and y are read, and the cursor advances even when the glyph
      // is skipped, so later glyphs keep their places.
      cursor.placeCell();
      // As Gui_Draw_Char, a cell whose corner is outside the area is not drawn.
      if (insideArea(Image, cursor.x(), cursor.y()))
        glyphs.draw(cursor.x(), cursor.y(), piece.glyph);
      cursor.advance();
    }
  }
}

// Counts cells line by line and keeps the largest count: "AB", a newline and "CDE" in a font 7
// wide give 3 x 7 = 21.
uint32_t Gui_Text_Width(const char *text, const GuiUtf8Font *font) {
  if (text == nullptr || font == nullptr) return 0;
  uint32_t widest = 0;
  uint32_t cells = 0;
  while (*text != '\0') {
    const TextPiece piece = nextPiece(text, *font);
    if (piece.kind == TextPiece::kNewline) {
      cells = 0;
    } else if (piece.kind == TextPiece::kGlyph) {
      ++cells;
      if (cells > widest) widest = cells;
    }
  }
  return widest * font->ascii->width;
}

namespace {

// The glyphs of [text, end) in cells from (x, y) rightwards.
void drawLine(uint16_t x, uint16_t y, const char *text, const char *end, const GuiUtf8Font &font,
              uint16_t background, uint16_t foreground) {
  const GuiFont &cell = *font.ascii;
  const GlyphWriter glyphs(Image, cell, background, foreground);
  while (text < end) {
    const TextPiece piece = nextPiece(text, font);
    // Such a piece takes no cell, and the text has already moved past it.
    if (piece.kind != TextPiece::kGlyph) continue;
    if (insideArea(Image, x, y)) glyphs.draw(x, y, piece.glyph);
    x = static_cast<uint16_t>(x + cell.width);
  }
}

}  // namespace

// Returns the bytes used, so a caller can continue the rest in another box from text plus the
// result.
uint32_t Gui_Draw_Utf8_Box(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                           const char *text, const GuiUtf8Font *font, uint16_t align,
                           uint16_t background, uint16_t foreground) {
  if (text == nullptr || font == nullptr) return 0;
  const GuiFont &cell = *font->ascii;
  // Whole cells only: a width of 100 with cells 11 wide gives 9. A box smaller than one cell draws
  // nothing and returns 0.
  const uint32_t cells = width / cell.width;
  const uint32_t lines = height / cell.height;
  const char *p = text;
  for (uint32_t line = 0; line < lines && cells > 0 && *p != '\0'; ++line) {
    const BoxLine fitted = nextBoxLine(p, cells, *font);
    // With 5 cells of 11 in a width of 100, spare is 45: centred text is indented 22,
    // right-aligned 45, any other alignment 0.
    const uint32_t spare = width - fitted.cells * cell.width;
    uint32_t indent = 0;
    if (align == EPD_ALIGN_CENTRE) indent = spare / 2;
    if (align == EPD_ALIGN_RIGHT) indent = spare;
    drawLine(static_cast<uint16_t>(x + indent), static_cast<uint16_t>(y + line * cell.height), p,
             fitted.end, *font, background, foreground);
    // Continues from next, not end, so text between the two is undrawn but counted as used.
    p = fitted.next;
  }
  return static_cast<uint32_t>(p - text);
}
