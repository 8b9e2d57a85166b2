/*
 * Sets the power-on levels and applies the busy override. The controller's own busy state is kept
 * beside the level shown, so lifting an override brings it back.
 */
#include "panel_lines.h"

namespace emulator {

void PanelLines::start(std::uint64_t atNs, bool busy, std::optional<bool> busyOverride) {
  controllerBusy_ = busy;
  busyOverride_ = busyOverride;
  levels_[static_cast<int>(Line::ChipSelect)] = true;
  levels_[static_cast<int>(Line::Reset)] = true;
  levels_[static_cast<int>(Line::DataCommand)] = false;
  levels_[static_cast<int>(Line::Clock)] = false;
  levels_[static_cast<int>(Line::DataOut)] = false;
  levels_[static_cast<int>(Line::Busy)] = busyOverride_.value_or(busy);
  // Levels were set directly, so these are reported even if unchanged.
  for (Line line : {Line::ChipSelect, Line::DataCommand, Line::Reset, Line::Busy}) {
    events_.lineChanged(atNs, line, level(line));
  }
}

void PanelLines::overrideBusy(std::optional<bool> level, std::uint64_t atNs) {
  busyOverride_ = level;
  drive(Line::Busy, busyOverride_.value_or(controllerBusy_), atNs);
}

}  // namespace emulator
