/* A user's C program: a filled box and a word, shown with a full refresh. */
#include "2in13_epd.h"
#include "epd_gui.h"

static uint8_t frame[EPD_FRAME_BYTES];

int main(void) {
  EPD_GPIO_Init();
  Image_Init(frame, EPD_WIDTH, EPD_HEIGHT, 90, 255);
  EPD_HW_Init();
  Gui_Clear(255);
  Gui_Draw_Rectangle(10, 10, 60, 40, 0, 1, 1);
  Gui_Draw_Str(70, 10, "Installed", &Font16, 255, 0);
  EPD_Display(frame);
  EPD_DeepSleep();
  return 0;
}
