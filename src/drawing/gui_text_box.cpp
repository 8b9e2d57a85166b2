#include "drawing/gui_text_box.h"

#include "drawing/gui_utf8_font.h"

namespace drawing {

BoxLine nextBoxLine(const char *start, uint32_t cells, const GuiUtf8Font &font) {
  // The last run of spaces seen: the line may end before it and go on after it.
  const char *spacesStart = nullptr;
  const char *spacesEnd = nullptr;
  uint32_t cellsBeforeSpaces = 0;
  uint32_t used = 0;
  const char *p = start;
  // The line up to `end`, without the spaces just before it.
  auto endingAt = [&](const char *end, const char *next) {
    if (spacesEnd == end) return BoxLine{spacesStart, next, cellsBeforeSpaces};
    return BoxLine{end, next, used};
  };
  while (*p != '\0') {
    const char *pieceStart = p;
    const TextPiece piece = nextPiece(p, font);
    if (piece.kind == TextPiece::kNewline) return endingAt(pieceStart, p);
    if (piece.kind == TextPiece::kNothing) continue;
    const bool space = *pieceStart == ' ';
    if (space) {
      if (spacesEnd != pieceStart) {
        spacesStart = pieceStart;
        cellsBeforeSpaces = used;
      }
      spacesEnd = p;
      // Spaces past the end of a full line are taken by its break.
      if (used < cells) ++used;
      continue;
    }
    if (used == cells) {
      if (spacesStart != nullptr && cellsBeforeSpaces > 0) {
        return BoxLine{spacesStart, spacesEnd, cellsBeforeSpaces};
      }
      // A word longer than the line breaks before the character that does not fit.
      return BoxLine{pieceStart, pieceStart, used};
    }
    ++used;
  }
  return endingAt(p, p);
}

}  // namespace drawing
