// The drawing target: the record of a one-bit frame buffer with its rotation
// and mirroring, and the values the drawing calls take. Apart from epd_gui.h,
// which declares the global record Image, so that what draws into a record
// can see the type without the global.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Colours: 0 is black and any other value white when a pixel is written.
enum { EPD_BLACK = 0, EPD_WHITE = 255 };

// As a text background, leaves the cells' background pixels as they are.
enum { EPD_TRANSPARENT = 255 };

// Rotations in degrees, for Image_Init and Gui_SetRotate.
enum { EPD_ROTATE_0 = 0, EPD_ROTATE_90 = 90, EPD_ROTATE_180 = 180, EPD_ROTATE_270 = 270 };

// Mirror modes for Gui_SetMirror; Image_Init starts with EPD_MIRROR_X.
enum { EPD_MIRROR_NONE = 0, EPD_MIRROR_X = 1, EPD_MIRROR_Y = 2, EPD_MIRROR_BOTH = 3 };

// Dot styles for Gui_Draw_Point: a centred dot spreads on both sides of its
// position, a corner dot right and down from it.
enum { EPD_DOT_CORNER = 0, EPD_DOT_CENTRED = 1 };

// Line styles for Gui_Draw_Line: dotted draws every third dot.
enum { EPD_LINE_SOLID = 0, EPD_LINE_DOTTED = 1 };

// Fill for Gui_Draw_Rectangle and Gui_Draw_Circle.
enum { EPD_OUTLINE = 0, EPD_FILLED = 1 };

typedef struct {
  uint8_t *buffer;
  uint16_t width;
  uint16_t height;
  uint16_t memWidth;
  uint16_t memHeight;
  uint16_t color;
  uint16_t rotate;
  uint16_t mirror;
  uint16_t bytesPerRow;
  uint16_t rowCount;
} GuiImage;

#ifdef __cplusplus
}
#endif
