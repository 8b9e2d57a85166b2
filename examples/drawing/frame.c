#include "2in13_epd.h"
#include "epd_gui.h"
#include "recipe.h"

void draw(void) {
  /* A dot at (x, y) is the pixel (x - 1, y - 1): this frames the whole glass. */
  Gui_Draw_Rectangle(1, 1, EPD_HEIGHT, EPD_VISIBLE_WIDTH, EPD_BLACK, EPD_OUTLINE, 1);
  /* A black title bar with white text on it. */
  Gui_Draw_Rectangle(1, 1, EPD_HEIGHT, 30, EPD_BLACK, EPD_FILLED, 1);
  Gui_Draw_Str(8, 6, "Title", &Font20, EPD_BLACK, EPD_WHITE);
  /* Black text in white cells across a black line: 254 paints the cells white. */
  Gui_Draw_Line(20, 70, 230, 70, EPD_BLACK, 5, EPD_LINE_SOLID);
  Gui_Draw_Str(40, 62, "254 paints", &Font16, 254, EPD_BLACK);
}
