// Drawing library: a one-bit frame buffer with rotation and mirroring, shapes,
// text, numbers and clock times.
#pragma once

#include <stdint.h>

#include "epd_gui_image.h"
#include "fonts.h"

#ifdef __cplusplus
extern "C" {
#endif

// Only hour, minute and second are drawn.
typedef struct {
  uint16_t year;
  uint8_t month;
  uint8_t day;
  // This field, minute and second are drawn as given, with no range check: 75 shows as 75.
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
} GuiTime;

// The calls below share this one record, so drawing into another frame means changing it first.
extern GuiImage Image;

// Drawing target and pixel addressing.
void Image_Init(uint8_t *buffer, uint16_t width, uint16_t height, uint16_t rotate, uint16_t color);
// The record holds only the pointer: the buffer stays the caller's and must outlive the drawing.
void Gui_SelectImage(uint8_t *buffer);
void Gui_SetRotate(uint16_t rotate);
void Gui_SetMirror(uint8_t mirror);
// Coordinates count from 0 here, while a one-pixel Gui_Draw_Point lands one up and left of its
// position.
void Gui_SetPixel(uint16_t x, uint16_t y, uint16_t color);
void Gui_Clear(uint16_t color);
// xEnd and yEnd are left out of the window: (0, 0) to (8, 8) clears 64 pixels.
void Gui_ClearWindows(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd,
                      uint16_t color);
// The picture must hold bytesPerRow x rowCount bytes and must not overlap the buffer.
void Gui_DrawBitMap(const uint8_t *picture);

// Shapes.
void Gui_Draw_Point(uint16_t x, uint16_t y, uint16_t color, uint32_t size, uint32_t style);
void Gui_Draw_Line(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
                   uint32_t width, uint32_t style);
void Gui_Draw_Rectangle(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd,
                        uint16_t color, uint32_t fill, uint32_t width);
void Gui_Draw_Circle(uint16_t xCenter, uint16_t yCenter, uint16_t radius, uint16_t color,
                     uint32_t fill, uint32_t width);

// Text, numbers and time.
void Gui_Draw_Char(uint16_t x, uint16_t y, uint8_t c, const GuiFont *font, uint16_t background,
                   uint16_t foreground);
void Gui_Draw_Str(uint16_t xStart, uint16_t yStart, const char *text, const GuiFont *font,
                  uint16_t background, uint16_t foreground);
void Gui_Draw_Num(uint16_t x, uint16_t y, int32_t number, const GuiFont *font, uint16_t background,
                  uint16_t foreground);
// Spans seven font widths from xStart: 112 pixels for a font 16 wide.
void Gui_draw_time(uint16_t xStart, uint16_t yStart, const GuiTime *time, const GuiFont *font,
                   uint16_t background, uint16_t foreground);

#ifdef __cplusplus
}
#endif
