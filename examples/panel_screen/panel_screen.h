/* The demonstration screen laid out for any panel of the driver's table: the
 * demo's dots, lines, rectangles, circles and texts, placed relative to the
 * panel's glass, drawn into a frame of its row's size and shown through the
 * general layer (epd_panel.h). On the 2.13-inch panel it is the demo's own
 * screen, bit for bit. */
#pragma once

#include <stdint.h>

#include "epd_panel.h"
#include "fonts.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  SCREEN_DOT,
  SCREEN_LINE,
  SCREEN_RECTANGLE,
  SCREEN_CIRCLE,
  SCREEN_TEXT,
} ScreenShape;

enum {
  SCREEN_ITEMS = 14,
  /* Room for the longest text: the panel's name in "2.13\" E-Paper". */
  SCREEN_TEXT_BYTES = 24,
};

/* One item as placed on a landscape glass (x along the frame's lines, y
 * across them). A dot is centred on (x, y) and `size` wide; a line runs from
 * (x, y) to (xEnd, yEnd); a rectangle's corners are (x, y) and (xEnd, yEnd);
 * a circle is centred on (x, y) with radius `size`; a text's top-left corner
 * is (x, y). `filled` for rectangles and circles. */
typedef struct {
  ScreenShape shape;
  uint16_t x, y;
  uint16_t xEnd, yEnd;
  uint16_t size;
  int filled;
  const GuiFont *font;
  char text[SCREEN_TEXT_BYTES];
} ScreenItem;

/* The box an item covers: left and top inclusive, right and bottom past it. */
typedef struct {
  int left, top, right, bottom;
} ScreenBox;

ScreenBox PanelScreen_Box(const ScreenItem *item);

/* The screen's items on a landscape glass of width x height (the panel's
 * frame lines by its visible columns), the panel called `name` on its
 * text. Each keeps its place relative to the glass: its box's left and top
 * take the same share of the room the glass leaves beside it as on the
 * demo's 250 x 122, and a line's ends and a dot's centre the same share of
 * the glass. A text that would overlap one before it goes on a line of its
 * own below it, and a line stops short of the first text in its way. */
void PanelScreen_Layout(uint16_t width, uint16_t height, const char *name,
                        ScreenItem items[SCREEN_ITEMS]);

/* The panel's screen into the current drawing target (landscape, as
 * Image_Init(frame, bytesPerLine * 8, visibleHeight, EPD_ROTATE_90, ...) sets
 * it up), over what it holds. */
void PanelScreen_Draw(const EPD_PanelRow *panel);

/* The screen drawn into frame (EPD_Panel_FrameBytes(panel) bytes, white
 * first), shown with a full refresh, then deep sleep. The link is the
 * caller's: EPD_GPIO_Init first. */
void PanelScreen_Show(const EPD_PanelRow *panel, uint8_t *frame);

#ifdef __cplusplus
}
#endif
