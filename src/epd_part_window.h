// Partial windows from a frame buffer drawn with the drawing library: a
// rectangle of the landscape picture (Image_Init(frame, 128, 250, 90, ...),
// mirror 1, as for a full frame) turned into the window data and arguments of
// EPD_Dis_Part. Not part of the fixed driver interface.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "2in13_epd.h"
#include "epd_landscape.h"

#ifdef __cplusplus
extern "C" {
#endif

// On this frame a landscape rectangle (epd_landscape.h) has x across (0 to
// 249) and y down (0 to 127), and landscape column c is memory line 249 - c.
static inline EPD_LandscapeWindow EPD_Landscape_Window(EPD_LandscapeRect rect) {
  return EPD_Landscape_Window_For(EPD_HEIGHT, rect);
}

// The window that shows rect, widened at top and bottom to whole bytes and cut
// to the frame, and its lines x pixels / 8 bytes copied from frame into data.
// False, with nothing written, when nothing of rect is on the frame or the
// bytes would not fit in capacity (EPD_FRAME_BYTES always does).
bool EPD_Part_Window(const uint8_t *frame, EPD_LandscapeRect rect, EPD_PartWindow *window,
                     uint8_t *data, size_t capacity);

// rect of frame through EPD_Dis_Part: only that part of the glass changes.
void EPD_Dis_Part_Rect(const uint8_t *frame, EPD_LandscapeRect rect);

// The same through EPD_Dis_Part_Both, so that the window goes into both
// memories again after the refresh.
void EPD_Dis_Part_Rect_Both(const uint8_t *frame, EPD_LandscapeRect rect);

#ifdef __cplusplus
}
#endif
