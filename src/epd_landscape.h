// A rectangle of a frame drawn turned a quarter (the drawing library at
// rotation 90, mirror 1) and the partial window that shows it, for any frame
// of whole-byte lines. The one statement of where such a rectangle lands in
// memory; the driver's window helpers and tools use it.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Landscape terms, as the Gui_ calls take them: x along the frame's lines
// (0 to lines - 1), y across a line (0 to its pixels - 1).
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
// memory line frameLines - 1 - c, for a frame and a window alike; a window
// fills its lines upwards from y, so its first line holds the rectangle's
// rightmost column and line k holds frame row firstRow - k.
typedef struct {
  EPD_PartWindow window;
  unsigned int firstRow;
} EPD_LandscapeWindow;

// The window that shows rect (at least one column wide) on a frame of
// frameLines lines, as it is: rect.y and rect.height become the window's x and
// pixels unchanged (whole bytes are the caller's to choose) and nothing is
// checked against the frame. Inline, so that a tool can place pictures
// without linking a board.
static inline EPD_LandscapeWindow EPD_Landscape_Window_For(unsigned int frameLines,
                                                           EPD_LandscapeRect rect) {
  const unsigned int firstRow = rect.x + rect.width - 1u;
  const EPD_LandscapeWindow placed = {{rect.y, frameLines - 1u - firstRow, rect.width, rect.height},
                                      firstRow};
  return placed;
}

#ifdef __cplusplus
}
#endif
