#include "2in13_epd.h"
#include "epd_gui.h"
#include "recipe.h"

static uint8_t frame[EPD_FRAME_BYTES];

int main(void) {
  EPD_GPIO_Init();
  /* Landscape: x 0..249 left to right, y 0..127 top to bottom (0..121 on the glass). */
  Image_Init(frame, EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, EPD_WHITE);
  EPD_HW_Init();
  Gui_Clear(EPD_WHITE);
  draw();
  EPD_Display(frame);
  EPD_DeepSleep();
  return 0;
}
