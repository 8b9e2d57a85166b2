// Breaking UTF-8 text into the lines of a box: at spaces, or between
// characters when a word is longer than a line.
#pragma once

#include <stdint.h>

#include "epd_text.h"

namespace drawing {

struct BoxLine {
  const char *end;   // the line's text is [start, end)
  const char *next;  // where the next line starts, past the break
  uint32_t cells;    // glyph cells the line fills, trailing spaces left out
};

// The line that starts at `start` (not at the zero) in at most `cells` cells.
BoxLine nextBoxLine(const char *start, uint32_t cells, const GuiUtf8Font &font);

}  // namespace drawing
