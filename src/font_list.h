// The fonts, one row each: the record's name, glyph width and height in pixels
// (as the art in fonts/ draws them), and the row that capitals and digits stand
// on. The build (sources and regeneration), the declarations in fonts.h, the
// specimen and the font tests all read this list; a font is added here.
#pragma once

// clang-format off
#define EPD_FONT_LIST(X) \
  X(Font8,   5,  8,  5)  \
  X(Font12,  7, 12,  8)  \
  X(Font16, 11, 16, 10)  \
  X(Font20, 14, 20, 13)  \
  X(Font24, 17, 24, 16)
// clang-format on
