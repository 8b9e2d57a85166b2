// The five fixed-pitch bitmap fonts. Glyph tables hold the codes 32 to 126 in
// order; each glyph is `height` rows of ceil(width / 8) bytes, most
// significant bit leftmost, set bit ink.
#pragma once

#include <stdint.h>

#include "font_list.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  const uint8_t *table;
  uint16_t width;
  uint16_t height;
} GuiFont;

// Glyph table bytes of a font: 95 glyphs of `height` rows.
#define EPD_FONT_TABLE_BYTES(width, height) (95 * (((width) + 7) / 8) * (height))

// Font8 and Font8_Table to Font24 and Font24_Table, as font_list.h lists them.
#define EPD_DECLARE_FONT(name, width, height, baseline)                   \
  extern const uint8_t name##_Table[EPD_FONT_TABLE_BYTES(width, height)]; \
  extern const GuiFont name;
EPD_FONT_LIST(EPD_DECLARE_FONT)
#undef EPD_DECLARE_FONT

#ifdef __cplusplus
}
#endif
