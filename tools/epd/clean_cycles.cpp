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
constexpr unsigned kLeastGapSeconds = EPD_LEAST_SECONDS_BETWEEN_FULL_REFRESHES;

// The seconds still to wait before the first refresh: what is left of the
// least gap since the last full refresh the record knows of.
unsigned secondsBeforeFirstRefresh(const EPD_Record &record) {
  EPD_RecordStatus status;
  EPD_Record_Get_Status(&record, &status);
  if (status.lastFullSeconds == 0) return 0;
  const long long since = status.nowSeconds - status.lastFullSeconds;
  if (since < 0 || since >= kLeastGapSeconds) return 0;
  return kLeastGapSeconds - static_cast<unsigned>(since);
}

}  // namespace

EPD_Fault cleanGlass(EPD_Record &record, const EPD_PanelRow &panel, int cycles) {
  const unsigned firstWait = secondsBeforeFirstRefresh(record);
  // Forgotten before the first byte: a clean cut short leaves an unknown glass.
  EPD_Record_Forget(&record);
  const std::vector<std::uint8_t> colours[] = {
      std::vector<std::uint8_t>(EPD_Panel_FrameBytes(&panel), kBlackByte),
      std::vector<std::uint8_t>(EPD_Panel_FrameBytes(&panel), kWhiteByte)};
  const EPD_Fault fault = onPanel([&panel, &colours, cycles, firstWait] {
    for (int refresh = 0; refresh < 2 * cycles; ++refresh) {
      const unsigned waitSeconds = refresh == 0 ? firstWait : kLeastGapSeconds;
      if (waitSeconds > 0) delay(waitSeconds * kMillisecondsPerSecond);
      EPD_Panel_Init(&panel);
      EPD_Panel_Display_Both(&panel, colours[refresh % 2].data());
      EPD_Panel_DeepSleep(&panel);
      if (EPD_Fault_Get() != EPD_FAULT_NONE) return;
    }
  });
  if (fault == EPD_FAULT_NONE) {
    const std::vector<std::uint8_t> &white = colours[1];
    EPD_Record_Note(&record, EPD_RECORD_NOTE_FULL_REFRESH, white.data(), white.data(), true, true);
  }
  return fault;
}

}  // namespace tools::epd
