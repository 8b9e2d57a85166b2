#include "panel_steps.h"

#include "2in13_epd.h"

namespace epd_shell {

void showFrame(const std::vector<std::uint8_t> &frame, Refresh refresh) {
  EPD_GPIO_Init();
  if (refresh == Refresh::Fast) {
    EPD_HW_Init_Fast();
    EPD_WhiteScreen_ALL_Fast(frame.data());
  } else {
    EPD_HW_Init();
    EPD_SetRAMValue_BaseMap(frame.data());
  }
  EPD_DeepSleep();
}

void updateRect(const std::vector<std::uint8_t> &frame, EPD_LandscapeRect rect) {
  EPD_GPIO_Init();
  // The window operation's reset pulse wakes the panel; the memories kept
  // through deep sleep are what the partial refresh compares with.
  EPD_Dis_Part_Rect_Both(frame.data(), rect);
  EPD_DeepSleep();
}

void clearGlass() {
  EPD_GPIO_Init();
  EPD_HW_Init();
  std::vector<std::uint8_t> white(EPD_FRAME_BYTES, 0xFF);
  EPD_SetRAMValue_BaseMap(white.data());
  EPD_DeepSleep();
}

void sleepPanel() {
  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_DeepSleep();
}

}  // namespace epd_shell
