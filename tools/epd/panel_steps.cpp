#include "panel_steps.h"

#include <functional>

#include "2in13_epd.h"

namespace epd_shell {
namespace {

// The link set up, then the step; a board that failed to set up gets nothing.
EPD_Fault onPanel(const std::function<void()> &step) {
  EPD_Fault_Clear();
  EPD_GPIO_Init();
  if (EPD_Fault_Get() != EPD_FAULT_NONE) return EPD_Fault_Get();
  step();
  return EPD_Fault_Get();
}

}  // namespace

EPD_Fault showFrame(const std::vector<std::uint8_t> &frame, Refresh refresh) {
  return onPanel([&frame, refresh] {
    if (refresh == Refresh::Fast) {
      EPD_HW_Init_Fast();
      EPD_WhiteScreen_ALL_Fast(frame.data());
    } else {
      EPD_HW_Init();
      EPD_SetRAMValue_BaseMap(frame.data());
    }
    EPD_DeepSleep();
  });
}

EPD_Fault updateRect(const std::vector<std::uint8_t> &frame, EPD_LandscapeRect rect) {
  return onPanel([&frame, rect] {
    // The window operation's reset pulse wakes the panel; the memories kept
    // through deep sleep are what the partial refresh compares with.
    EPD_Dis_Part_Rect_Both(frame.data(), rect);
    EPD_DeepSleep();
  });
}

EPD_Fault clearGlass() {
  return onPanel([] {
    EPD_HW_Init();
    std::vector<std::uint8_t> white(EPD_FRAME_BYTES, 0xFF);
    EPD_SetRAMValue_BaseMap(white.data());
    EPD_DeepSleep();
  });
}

EPD_Fault sleepPanel() {
  return onPanel([] {
    EPD_HW_Init();
    EPD_DeepSleep();
  });
}

}  // namespace epd_shell
