// A user's C++ program: a filled circle and a word, shown with a full refresh.
#include <array>
#include <cstdint>

#include "2in13_epd.h"
#include "epd_gui.h"

int main() {
  static std::array<std::uint8_t, EPD_FRAME_BYTES> frame;
  EPD_GPIO_Init();
  Image_Init(frame.data(), EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, EPD_WHITE);
  EPD_HW_Init();
  Gui_Clear(EPD_WHITE);
  Gui_Draw_Circle(30, 60, 20, EPD_BLACK, EPD_FILLED, 1);
  Gui_Draw_Str(70, 50, "C++", &Font20, EPD_TRANSPARENT, EPD_BLACK);
  EPD_Display(frame.data());
  EPD_DeepSleep();
}
