/*
 * Draws a small weather card: centred title, sun icon, right-aligned temperature, rule and wrapped
 * text. The strings hold characters beyond ASCII, so they go through the UTF-8 calls and fonts.
 */
#include "epd_gui.h"
#include "epd_icon.h"
#include "epd_text.h"
#include "mono32.h"
#include "recipe.h"
#include "sun_icon.h"

void draw(void) {
  const char *title = "Zürich, Tuesday";
  const char *value = "21.5 °C";
  /* Centred and right-aligned by measuring first. */
  Gui_Draw_Utf8((250 - Gui_Text_Width(title, &Font16_Utf8)) / 2, 2, title, &Font16_Utf8,
                EPD_TRANSPARENT, EPD_BLACK);
  Gui_Draw_Icon(8, 22, sun_icon, 32, 32);
  /* Ends at column 246, like the rule and the text box (4 + 242), whatever the value's width. */
  Gui_Draw_Utf8(246 - Gui_Text_Width(value, &Mono32_Utf8), 22, value, &Mono32_Utf8, EPD_TRANSPARENT,
                EPD_BLACK);
  Gui_Draw_Line(4, 58, 246, 58, EPD_BLACK, 1, EPD_LINE_SOLID);
  /* Broken at spaces into as many lines as the box holds. */
  Gui_Draw_Utf8_Box(4, 62, 242, 60,
                    "Sunny spells, wind from the south-west at 12 km/h. Pollen low, "
                    "air good: 8 µg/m³. At the café: crème brûlée "
                    "– 4,50 €.",
                    &Font12_Utf8, EPD_ALIGN_LEFT, EPD_TRANSPARENT, EPD_BLACK);
}
