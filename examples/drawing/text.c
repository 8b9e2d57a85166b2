#include "epd_gui.h"
#include "recipe.h"

void draw(void) {
  Gui_Draw_Str(4, 4, "Hello, panel", &Font24, EPD_TRANSPARENT, EPD_BLACK);
  /* Too long for one line: it goes on below, back at x = 4. */
  Gui_Draw_Str(4, 36, "Long text wraps at the right edge of the glass.", &Font16, EPD_TRANSPARENT,
               EPD_BLACK);
  Gui_Draw_Num(4, 90, -2026, &Font20, EPD_TRANSPARENT, EPD_BLACK);
  GuiTime now = {.hour = 9, .minute = 5, .second = 0};
  Gui_draw_time(120, 90, &now, &Font20, EPD_TRANSPARENT, EPD_BLACK);
}
