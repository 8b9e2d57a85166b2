#include "clean_cycles.h"

#include <cstdint>
#include <vector>

#include "2in13_epd.h"
#include "epd_panel_care.h"
#include "panel_steps.h"
#include "wiringPi.h"

namespace tools::epd {
namespace {

constexpr std::uint8_t kBlackByte = 0x00;
constexpr std::uint8_t kWhiteByte = 0xFF;
constexpr unsigned kMillisecondsPerSecond = 1000;

}  // namespace

EPD_Fault cleanGlass(const EPD_PanelRow &panel, int cycles) {
  return onPanel([&panel, cycles] {
    const std::vector<std::uint8_t> colours[] = {
        std::vector<std::uint8_t>(EPD_Panel_FrameBytes(&panel), kBlackByte),
        std::vector<std::uint8_t>(EPD_Panel_FrameBytes(&panel), kWhiteByte)};
    for (int refresh = 0; refresh < 2 * cycles; ++refresh) {
      if (refresh > 0) delay(EPD_SECONDS_BETWEEN_FULL_REFRESHES * kMillisecondsPerSecond);
      EPD_Panel_Init(&panel);
      EPD_Panel_Display_Both(&panel, colours[refresh % 2].data());
      EPD_Panel_DeepSleep(&panel);
      if (EPD_Fault_Get() != EPD_FAULT_NONE) return;
    }
  });
}

}  // namespace tools::epd
