// Partial windows from a frame buffer drawn with the drawing library: a
// rectangle of the landscape picture (Image_Init(frame, 128, 250, 90, ...),
// mirror 1, as for a full frame) turned into the window data and arguments of
// EPD_Dis_Part. Not part of the fixed driver interface.
#ifndef EPD_PART_WINDOW_H
#define EPD_PART_WINDOW_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "2in13_epd.h"

#ifdef __cplusplus
extern "C" {
#endif

// Landscape terms: x across (0 to 249), y down (0 to 127), as the Gui_ calls
// take them.
typedef struct {
  uint16_t x;
  uint16_t y;
  uint16_t width;
  uint16_t height;
} EPD_LandscapeRect;

// Memory terms, EPD_Dis_Part's arguments. For EPD_Dis_Part_myself pass y + 1:
// its windows open one line before their y.
typedef struct {
  unsigned int x;
  unsigned int y;
  unsigned int lines;
  unsigned int pixels;
} EPD_PartWindow;

// Where a landscape rectangle lands as a window: the window's arguments, and
// the frame row (landscape column) its first line holds. Landscape column c is
// memory line 249 - c, for a frame and a window alike; a window fills its lines
// upwards from y, so its first line holds the rectangle's rightmost column and
// line k holds frame row firstRow - k.
typedef struct {
  EPD_PartWindow window;
  unsigned int firstRow;
} EPD_LandscapeWindow;

// The window that shows rect (at least one column wide) as it is: rect.y and
// rect.height become the window's x and pixels unchanged (whole bytes are the
// caller's to choose) and nothing is checked against the frame. Inline, so
// that a tool can place pictures without linking a board.
static inline EPD_LandscapeWindow EPD_Landscape_Window(EPD_LandscapeRect rect) {
  const unsigned int firstRow = rect.x + rect.width - 1u;
  const EPD_LandscapeWindow placed = {{rect.y, EPD_HEIGHT - 1u - firstRow, rect.width, rect.height},
                                      firstRow};
  return placed;
}

// The window that shows rect, widened at top and bottom to whole bytes and cut
// to the frame, and its lines x pixels / 8 bytes copied from frame into data.
// False, with nothing written, when nothing of rect is on the frame or the
// bytes would not fit in capacity (EPD_FRAME_BYTES always does).
bool EPD_Part_Window(const uint8_t *frame, EPD_LandscapeRect rect, EPD_PartWindow *window,
                     uint8_t *data, size_t capacity);

// rect of frame through EPD_Dis_Part: only that part of the glass changes.
void EPD_Dis_Part_Rect(const uint8_t *frame, EPD_LandscapeRect rect);

// The same through EPD_Dis_Part_Both, so that the window goes into the second
// memory (0x26) too after the refresh.
void EPD_Dis_Part_Rect_Both(const uint8_t *frame, EPD_LandscapeRect rect);

#ifdef __cplusplus
}
#endif

#endif
