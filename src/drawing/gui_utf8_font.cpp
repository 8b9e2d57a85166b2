#include "drawing/gui_utf8_font.h"

#include "drawing/gui_glyph.h"
#include "drawing/utf8.h"

namespace drawing {
namespace {

constexpr uint32_t kNewline = '\n';
constexpr uint32_t kDelete = 0x7F;
constexpr uint32_t kFirstC1Control = 0x80;
constexpr uint32_t kLastC1Control = 0x9F;
// The extensions start with the Latin-1 letters and signs from here on, so a
// code point of that block is usually found at its own offset.
constexpr uint32_t kFirstLatin1Glyph = 0xA0;

bool isControl(uint32_t c) {
  return c < kFirstGlyphCode || c == kDelete || (c >= kFirstC1Control && c <= kLastC1Control);
}

const uint8_t *extensionGlyph(const GuiUtf8Font &font, uint32_t codePoint) {
  const size_t glyphBytes = bytesPerGlyph(*font.ascii);
  const uint32_t offset = codePoint - kFirstLatin1Glyph;
  if (offset < font.count && font.codes[offset] == codePoint) {
    return font.glyphs + offset * glyphBytes;
  }
  size_t low = 0;
  size_t high = font.count;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (font.codes[middle] < codePoint) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < font.count && font.codes[low] == codePoint) return font.glyphs + low * glyphBytes;
  return font.replacement;
}

}  // namespace

const uint8_t *glyphFor(const GuiUtf8Font &font, uint32_t codePoint) {
  const uint8_t *glyph = asciiGlyph(*font.ascii, codePoint);
  return glyph != nullptr ? glyph : extensionGlyph(font, codePoint);
}

TextPiece nextPiece(const char *&text, const GuiUtf8Font &font) {
  // Printable ASCII, most of any text, straight from the fixed table.
  const auto first = static_cast<uint8_t>(*text);
  if (first >= kFirstGlyphCode && first <= kLastGlyphCode) {
    ++text;
    return {TextPiece::kGlyph, asciiGlyph(*font.ascii, first)};
  }
  const uint32_t c = nextCodePoint(text);
  if (c == kNewline) return {TextPiece::kNewline, nullptr};
  if (isControl(c)) return {TextPiece::kNothing, nullptr};
  return {TextPiece::kGlyph, glyphFor(font, c)};
}

}  // namespace drawing
