// The five fixed-pitch bitmap fonts. Glyph tables hold the codes 32 to 126 in
// order; each glyph is `height` rows of ceil(width / 8) bytes, most
// significant bit leftmost, set bit ink.
#ifndef EPD_FONTS_H
#define EPD_FONTS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  const uint8_t *table;
  uint16_t width;
  uint16_t height;
} GuiFont;

extern const uint8_t Font8_Table[760];
extern const uint8_t Font12_Table[1140];
extern const uint8_t Font16_Table[3040];
extern const uint8_t Font20_Table[3800];
extern const uint8_t Font24_Table[6840];

extern const GuiFont Font8;
extern const GuiFont Font12;
extern const GuiFont Font16;
extern const GuiFont Font20;
extern const GuiFont Font24;

#ifdef __cplusplus
}
#endif

#endif
