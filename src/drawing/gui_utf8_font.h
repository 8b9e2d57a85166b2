// What each piece of a UTF-8 text is to the UTF-8 calls: a glyph of the font
// (from the fixed table, the extension, or the replacement), a line break, or
// a control character that draws nothing.
#pragma once

#include <stdint.h>

#include "epd_text.h"

namespace drawing {

struct TextPiece {
  enum Kind { kGlyph, kNewline, kNothing } kind;
  const uint8_t *glyph;  // for kGlyph
};

// The glyph for a code point: the fixed table for 32 to 126, else the
// extension's, else the replacement.
const uint8_t *glyphFor(const GuiUtf8Font &font, uint32_t codePoint);

// The piece that starts at `text`, moving `text` past it; `*text` is not zero.
TextPiece nextPiece(const char *&text, const GuiUtf8Font &font);

}  // namespace drawing
