// Partial windows from a frame buffer drawn with the drawing library: a
// rectangle of the landscape picture (Image_Init(frame, 128, 250, 90, ...),
// mirror 1, as for a full frame) turned into the window data and arguments of
// EPD_Dis_Part. Not part of the fixed driver interface.
#ifndef EPD_PART_WINDOW_H
#define EPD_PART_WINDOW_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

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

// The window that shows rect, widened at top and bottom to whole bytes and cut
// to the frame, and its lines x pixels / 8 bytes copied from frame into data.
// False, with nothing written, when nothing of rect is on the frame or the
// bytes would not fit in capacity (EPD_FRAME_BYTES always does).
bool EPD_Part_Window(const uint8_t *frame, EPD_LandscapeRect rect, EPD_PartWindow *window,
                     uint8_t *data, size_t capacity);

// rect of frame through EPD_Dis_Part: only that part of the glass changes.
void EPD_Dis_Part_Rect(const uint8_t *frame, EPD_LandscapeRect rect);

// The same, then the window into both memories again, so that they hold what
// the glass now shows on a panel that keeps 0x26 as it was, or one that
// exchanges its memories after a partial refresh.
void EPD_Dis_Part_Rect_Both(const uint8_t *frame, EPD_LandscapeRect rect);

// EPD_Dis_Part_myself, then each window that was sent into both memories
// again, for the same reason: a five-window clock tick that stays clean on
// every kind of panel.
void EPD_Dis_Part_myself_Both(unsigned int xA, unsigned int yA, const uint8_t *dataA,
                              unsigned int xB, unsigned int yB, const uint8_t *dataB,
                              unsigned int xC, unsigned int yC, const uint8_t *dataC,
                              unsigned int xD, unsigned int yD, const uint8_t *dataD,
                              unsigned int xE, unsigned int yE, const uint8_t *dataE,
                              unsigned int lines, unsigned int pixels);

#ifdef __cplusplus
}
#endif

#endif
