#include "epd_text.h"

#include "gui_dots.h"
#include "gui_glyph.h"
#include "gui_utf8_font.h"

using namespace gui;

void Gui_Draw_Utf8(uint16_t xStart, uint16_t yStart, const char *text, const GuiUtf8Font *font,
                   uint16_t background, uint16_t foreground) {
  if (text == nullptr || font == nullptr) return;
  const GuiFont &cell = *font->ascii;
  TextCursor cursor(xStart, yStart, cell);
  while (*text != '\0') {
    const TextPiece piece = nextPiece(text, *font);
    if (piece.kind == TextPiece::kNewline) {
      cursor.newLine();
    } else if (piece.kind == TextPiece::kGlyph) {
      cursor.placeCell();
      // As Gui_Draw_Char, a cell whose corner is outside the area is not drawn.
      if (insideArea(cursor.x(), cursor.y())) {
        drawGlyph(cursor.x(), cursor.y(), piece.glyph, cell, background, foreground);
      }
      cursor.advance();
    }
  }
}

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
