/*
 * Fits one demonstration screen, designed for a 250 x 122 glass, to a glass of another size and
 * shows it with a full refresh. PanelScreen_Layout copies the design table, scales or shifts each
 * item, moves overlapping texts down and then shortens lines that would run into a text.
 * PanelScreen_Draw draws the resulting items in table order into the current drawing target, and
 * PanelScreen_Show sets that target up, draws, and sends the frame to the panel. The collision
 * steps all rely on PanelScreen_Box, so its boxes have to match what drawItem paints.
 */
#include "panel_screen.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "epd_gui.h"

/* The demonstration screen as the demo draws it on the 2.13-inch panel's
 * 250 x 122 glass (src/demo/demo.cpp): the design every glass is laid out from. */
enum {
  DESIGN_WIDTH = 250,
  DESIGN_HEIGHT = 122,
  THIN = 1,
  /* Rows between a text moved below another and that one. */
  TEXT_GAP = 4,
  /* A line stops this many rows before a text, and keeps a pixel's margin. */
  LINE_STOP = 2,
  TEXT_MARGIN = 1,
};

/* The name goes in front of the inch mark: 4.2 becomes 4.2" E-Paper. */
static const char PANEL_TEXT_FORMAT[] = "%s\" E-Paper";

/* The numbers after the shape are x, y, xEnd, yEnd, size and filled; size is a dot's width or a
   circle's radius. The order matters twice: later items are drawn over earlier ones, and a text
   gives way to the texts before it. */
static const ScreenItem DESIGN[SCREEN_ITEMS] = {
    {SCREEN_DOT, 3, 1, 0, 0, 1, 0, NULL, ""},
    {SCREEN_DOT, 3, 15, 0, 0, 2, 0, NULL, ""},
    {SCREEN_DOT, 5, 40, 0, 0, 3, 0, NULL, ""},
    {SCREEN_DOT, 5, 55, 0, 0, 4, 0, NULL, ""},
    {SCREEN_LINE, 5, 5, 30, 110, 0, 0, NULL, ""},
    {SCREEN_LINE, 5, 30, 45, 30, 0, 0, NULL, ""},
    {SCREEN_RECTANGLE, 15, 5, 55, 45, 0, 0, NULL, ""},
    {SCREEN_RECTANGLE, 75, 5, 110, 30, 0, 1, NULL, ""},
    {SCREEN_CIRCLE, 150, 25, 0, 0, 18, 0, NULL, ""},
    {SCREEN_CIRCLE, 216, 25, 0, 0, 18, 1, NULL, ""},
    {SCREEN_TEXT, 20, 50, 0, 0, 0, 0, &Font12, "abcdefg"},
    {SCREEN_TEXT, 100, 50, 0, 0, 0, 0, &Font16, "ABCabc012345"},
    {SCREEN_TEXT, 40, 70, 0, 0, 0, 0, &Font20, ""}, /* the panel's name */
    {SCREEN_TEXT, 60, 95, 0, 0, 0, 0, &Font24, "KORVALINE"},
};
/* Index of the blank text in DESIGN; it has to follow when an item is added or removed before that
   row. */
enum { PANEL_NAME_ITEM = 12 };

/* The pixels an item covers, with right and bottom one past the last. A dot of size 3 at x 5
   covers 4 to 6, so left is 4 and right 7. */
ScreenBox PanelScreen_Box(const ScreenItem *item) {
  ScreenBox box = {item->x, item->y, item->x + 1, item->y + 1};
  switch (item->shape) {
    case SCREEN_DOT:
      box.left = item->x - item->size / 2;
      box.top = item->y - item->size / 2;
      box.right = box.left + item->size;
      box.bottom = box.top + item->size;
      break;
    case SCREEN_LINE:
    case SCREEN_RECTANGLE:
      /* The ends may come in either order, so the smaller coordinate is taken as left or top. */
      box.left = item->x < item->xEnd ? item->x : item->xEnd;
      box.top = item->y < item->yEnd ? item->y : item->yEnd;
      box.right = (item->x < item->xEnd ? item->xEnd : item->x) + 1;
      box.bottom = (item->y < item->yEnd ? item->yEnd : item->y) + 1;
      break;
    case SCREEN_CIRCLE:
      /* The centre pixel adds one to the diameter: radius 18 makes a box 37 wide. */
      box.left = item->x - item->size;
      box.top = item->y - item->size;
      box.right = item->x + item->size + 1;
      box.bottom = item->y + item->size + 1;
      break;
    case SCREEN_TEXT:
      /* Counts the text as one unwrapped line of equally wide characters. */
      box.right = item->x + (int)strlen(item->text) * item->font->width;
      box.bottom = item->y + item->font->height;
      break;
  }
  return box;
}

/* The same share of the glass as of the design. */
static uint16_t shareOf(int at, int design, int glass) { return (uint16_t)(at * glass / design); }

/* The same share of the room beside a box `size` long. */
static int roomShift(int at, int size, int design, int glass) {
  /* A box touching either edge of the design touches the same edge of the glass. The circle with
     left 132 and width 37 goes to 132 * 259 / 213 = 160 on a glass 296 wide, a shift of 28. The
     box must be smaller than the design's side, since the difference is the divisor. */
  return at * (glass - size) / (design - size) - at;
}

/* Boxes that merely touch do not overlap, because right and bottom are exclusive. */
static int overlap(ScreenBox a, ScreenBox b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/* Dots and lines have their points scaled, so a line grows or shrinks with the glass. Rectangles,
   circles and texts keep their size and just move, which keeps circles round and fonts unscaled. */
static void place(ScreenItem *item, uint16_t width, uint16_t height) {
  if (item->shape == SCREEN_DOT || item->shape == SCREEN_LINE) {
    item->x = shareOf(item->x, DESIGN_WIDTH, width);
    item->y = shareOf(item->y, DESIGN_HEIGHT, height);
    item->xEnd = shareOf(item->xEnd, DESIGN_WIDTH, width);
    item->yEnd = shareOf(item->yEnd, DESIGN_HEIGHT, height);
    return;
  }
  const ScreenBox box = PanelScreen_Box(item);
  const int dx = roomShift(box.left, box.right - box.left, DESIGN_WIDTH, width);
  const int dy = roomShift(box.top, box.bottom - box.top, DESIGN_HEIGHT, height);
  item->x = (uint16_t)(item->x + dx);
  item->y = (uint16_t)(item->y + dy);
  /* The far corner takes the same shift, or the rectangle would change size. */
  if (item->shape == SCREEN_RECTANGLE) {
    item->xEnd = (uint16_t)(item->xEnd + dx);
    item->yEnd = (uint16_t)(item->yEnd + dy);
  }
}

/* Below every text before it that it would overlap. */
static void clearOfEarlierTexts(ScreenItem items[], int index) {
  for (int earlier = 0; earlier < index; ++earlier) {
    if (items[earlier].shape != SCREEN_TEXT) continue;
    const ScreenBox before = PanelScreen_Box(&items[earlier]);
    if (overlap(PanelScreen_Box(&items[index]), before)) {
      items[index].y = (uint16_t)(before.bottom + TEXT_GAP);
      /* The loop's increment brings this back to 0. The search ends because each move takes the
         text further down: it overlapped, so its top was above before.bottom. */
      earlier = -1; /* the new place is checked against them all again */
    }
  }
}

static int inAnyText(const ScreenItem items[], int x, int y) {
  for (int i = 0; i < SCREEN_ITEMS; ++i) {
    if (items[i].shape != SCREEN_TEXT) continue;
    const ScreenBox box = PanelScreen_Box(&items[i]);
    if (x >= box.left - TEXT_MARGIN && x < box.right + TEXT_MARGIN && y >= box.top - TEXT_MARGIN &&
        y < box.bottom + TEXT_MARGIN) {
      return 1;
    }
  }
  return 0;
}

/* The line walked from its start; it ends LINE_STOP steps before the first
 * point in a text's box, keeping its direction. */
static void stopBeforeTexts(const ScreenItem items[], ScreenItem *line) {
  const int dx = line->xEnd - line->x;
  const int dy = line->yEnd - line->y;
  /* One step is one pixel along the longer axis, so the walk skips no column or row on that axis. */
  const int steps = abs(dx) > abs(dy) ? abs(dx) : abs(dy);
  /* steps is 0 when both ends coincide; the test then keeps the divisions below from running. */
  for (int step = 0; step <= steps && steps > 0; ++step) {
    if (!inAnyText(items, line->x + dx * step / steps, line->y + dy * step / steps)) continue;
    /* A line of 40 steps that meets a text at step 20 ends at step 18. One that meets it within
       the first two steps shrinks to its starting point. */
    const int last = step > LINE_STOP ? step - LINE_STOP : 0;
    line->xEnd = (uint16_t)(line->x + dx * last / steps);
    line->yEnd = (uint16_t)(line->y + dy * last / steps);
    return;
  }
}

void PanelScreen_Layout(uint16_t width, uint16_t height, const char *name,
                        ScreenItem items[SCREEN_ITEMS]) {
  memcpy(items, DESIGN, sizeof DESIGN);
  /* The name must be in before placing, since the text's length decides its box. A name too long
     for the field is cut off. */
  snprintf(items[PANEL_NAME_ITEM].text, SCREEN_TEXT_BYTES, PANEL_TEXT_FORMAT, name);
  for (int i = 0; i < SCREEN_ITEMS; ++i) place(&items[i], width, height);
  /* Going in index order means the earlier texts have already settled when a text is checked
     against them. */
  for (int i = 0; i < SCREEN_ITEMS; ++i) {
    if (items[i].shape == SCREEN_TEXT) clearOfEarlierTexts(items, i);
  }
  /* Lines come last because they must stop at the texts' final places. */
  for (int i = 0; i < SCREEN_ITEMS; ++i) {
    if (items[i].shape == SCREEN_LINE) stopBeforeTexts(items, &items[i]);
  }
}

static void drawItem(const ScreenItem *item) {
  const uint32_t fill = item->filled ? EPD_FILLED : EPD_OUTLINE;
  switch (item->shape) {
    case SCREEN_DOT:
      Gui_Draw_Point(item->x, item->y, EPD_BLACK, item->size, EPD_DOT_CENTRED);
      break;
    case SCREEN_LINE:
      Gui_Draw_Line(item->x, item->y, item->xEnd, item->yEnd, EPD_BLACK, THIN, EPD_LINE_SOLID);
      break;
    case SCREEN_RECTANGLE:
      Gui_Draw_Rectangle(item->x, item->y, item->xEnd, item->yEnd, EPD_BLACK, fill, THIN);
      break;
    case SCREEN_CIRCLE:
      Gui_Draw_Circle(item->x, item->y, item->size, EPD_BLACK, fill, THIN);
      break;
    case SCREEN_TEXT:
      Gui_Draw_Str(item->x, item->y, item->text, item->font, EPD_TRANSPARENT, EPD_BLACK);
      break;
  }
}

void PanelScreen_Draw(const EPD_PanelRow *panel) {
  ScreenItem items[SCREEN_ITEMS];
  /* The glass is used in landscape, so the panel's visible height is the layout's width. */
  PanelScreen_Layout(panel->visibleHeight, panel->visibleWidth, panel->name, items);
  for (int i = 0; i < SCREEN_ITEMS; ++i) drawItem(&items[i]);
}

/* frame must hold EPD_Panel_FrameBytes(panel) bytes and stays the caller's. The GPIO setup has to
   be done beforehand, and the panel is left in deep sleep. */
void PanelScreen_Show(const EPD_PanelRow *panel, uint8_t *frame) {
  /* The width is that of the memory line, padding included: 16 bytes make 128 pixels even where
     the glass shows 122. */
  Image_Init(frame, (uint16_t)(panel->bytesPerLine * 8), panel->visibleHeight, EPD_ROTATE_90,
             EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  PanelScreen_Draw(panel);
  EPD_Panel_Init(panel);
  EPD_Panel_Display(panel, frame);
  EPD_Panel_DeepSleep(panel);
}
