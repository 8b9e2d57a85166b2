#include "panel_steps.h"

#include <functional>

#include "2in13_epd.h"

namespace epd_shell {
namespace {

constexpr std::uint8_t kWhiteByte = 0xFF;

}  // namespace

EPD_Fault onPanel(const std::function<void()> &step) {
  EPD_Fault_Clear();
  EPD_GPIO_Init();
  if (EPD_Fault_Get() != EPD_FAULT_NONE) return EPD_Fault_Get();
  step();
  return EPD_Fault_Get();
}

EPD_Fault showFrame(const EPD_PanelRow &panel, const std::vector<std::uint8_t> &frame,
                    Refresh refresh) {
  return onPanel([&panel, &frame, refresh] {
    if (refresh == Refresh::Fast) {
      EPD_Panel_Init_Fast(&panel);
      EPD_Panel_Display_Fast(&panel, frame.data());
    } else {
      EPD_Panel_Init(&panel);
      EPD_Panel_Display_Both(&panel, frame.data());
    }
    EPD_Panel_DeepSleep(&panel);
  });
}

EPD_Fault updateRect(const EPD_PanelRow &panel, const std::vector<std::uint8_t> &frame,
                     EPD_LandscapeRect rect) {
  return onPanel([&panel, &frame, rect] {
    // The window operation's reset pulse wakes the panel; the memories kept
    // through deep sleep are what the partial refresh compares with.
    EPD_Panel_Part_Rect_Both(&panel, frame.data(), rect);
    EPD_Panel_DeepSleep(&panel);
  });
}

EPD_Fault clearGlass(const EPD_PanelRow &panel) {
  return onPanel([&panel] {
    EPD_Panel_Init(&panel);
    const std::vector<std::uint8_t> white(EPD_Panel_FrameBytes(&panel), kWhiteByte);
    EPD_Panel_Display_Both(&panel, white.data());
    EPD_Panel_DeepSleep(&panel);
  });
}

EPD_Fault sleepPanel(const EPD_PanelRow &panel) {
  return onPanel([&panel] {
    EPD_Panel_Init(&panel);
    EPD_Panel_DeepSleep(&panel);
  });
}

}  // namespace epd_shell
