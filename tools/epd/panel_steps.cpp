/*
 * Runs each of the record's operations inside onPanel, which sets up the link first and returns
 * the fault kept at the end. The record that openRecord returns closes itself when its owner lets
 * go, so it must outlive the steps that use it.
 */
#include "panel_steps.h"

#include "2in13_epd.h"

namespace tools::epd {

EPD_Fault onPanel(const std::function<void()> &step) {
  // Cleared before the setup, since a fault left from an earlier step would otherwise look like a
  // failed setup and stop this one.
  EPD_Fault_Clear();
  EPD_GPIO_Init();
  if (EPD_Fault_Get() != EPD_FAULT_NONE) return EPD_Fault_Get();
  step();
  return EPD_Fault_Get();
}

PanelRecord openRecord(const EPD_PanelRow &panel, bool forget) {
  return PanelRecord(EPD_Record_Open(&panel, !forget));
}

EPD_Fault showFrame(EPD_Record &record, const std::vector<std::uint8_t> &frame, Refresh refresh) {
  // Capturing by reference holds because onPanel runs the step before it returns.
  return onPanel([&record, &frame, refresh] {
    if (refresh == Refresh::Fast) {
      EPD_Record_Show_Fast(&record, frame.data());
    } else {
      EPD_Record_Show(&record, frame.data());
    }
  });
}

EPD_Fault updateFrame(EPD_Record &record, const std::vector<std::uint8_t> &frame) {
  return onPanel([&record, &frame] { EPD_Record_Update(&record, frame.data()); });
}

EPD_Fault updateRect(EPD_Record &record, const std::vector<std::uint8_t> &frame,
                     EPD_LandscapeRect rect) {
  // The window operation's reset pulse wakes the panel; the memories kept
  // through deep sleep are what the partial refresh compares with.
  return onPanel([&record, &frame, rect] { EPD_Record_Update_Rect(&record, frame.data(), rect); });
}

EPD_Fault clearGlass(EPD_Record &record) {
  return onPanel([&record] { EPD_Record_Clear(&record); });
}

EPD_Fault sleepPanel(EPD_Record &record) {
  return onPanel([&record] { EPD_Record_Sleep(&record); });
}

}  // namespace tools::epd
