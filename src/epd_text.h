// UTF-8 text beside the fixed text calls: the five fonts with the Latin-1
// letters and signs and a few more (euro, dashes, quotes, bullet, ellipsis,
// arrows), measured and drawn with the placement, wrapping and colours of
// Gui_Draw_Str.
#pragma once

#include <stdint.h>

#include "fonts.h"

#ifdef __cplusplus
extern "C" {
#endif

// A font for the UTF-8 calls: the fixed-pitch record for codes 32 to 126 and,
// in the same cell and glyph layout, the glyphs beyond it.
typedef struct {
  const GuiFont *ascii;
  const uint32_t *codes;       // the extension's code points, ascending
  const uint8_t *glyphs;       // their glyphs, in the order of `codes`
  uint16_t count;              // entries in `codes`
  const uint8_t *replacement;  // drawn for a code point the font lacks, and per bad byte
} GuiUtf8Font;

// Font8_Utf8 to Font24_Utf8, one for each font of font_list.h.
#define EPD_DECLARE_UTF8_FONT(name, width, height, baseline) extern const GuiUtf8Font name##_Utf8;
EPD_FONT_LIST(EPD_DECLARE_UTF8_FONT)
#undef EPD_DECLARE_UTF8_FONT

// Draws `text` as Gui_Draw_Str would, reading it as UTF-8. A newline goes back
// to xStart one line down; other control characters draw nothing. Each byte
// that is not part of a well-formed sequence draws the replacement glyph.
void Gui_Draw_Utf8(uint16_t xStart, uint16_t yStart, const char *text, const GuiUtf8Font *font,
                   uint16_t background, uint16_t foreground);

// The width in pixels of the widest line of `text` as Gui_Draw_Utf8 lays it
// out before any wrapping at the edge of the area: where to start a line to
// centre it or align it to the right.
uint32_t Gui_Text_Width(const char *text, const GuiUtf8Font *font);

// How Gui_Draw_Utf8_Box places each line in its box.
enum { EPD_ALIGN_LEFT = 0, EPD_ALIGN_CENTRE = 1, EPD_ALIGN_RIGHT = 2 };

// Draws `text` into the box of `width` x `height` pixels whose top-left corner
// is (x, y), in as many whole lines as the box holds. Lines break at spaces,
// which the break takes; a word longer than a line breaks between characters;
// a newline always breaks. Returns how many bytes of `text` were laid out, so
// that `text + returned` is what did not fit (at its zero, all of it fitted).
uint32_t Gui_Draw_Utf8_Box(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                           const char *text, const GuiUtf8Font *font, uint16_t align,
                           uint16_t background, uint16_t foreground);

#ifdef __cplusplus
}
#endif
