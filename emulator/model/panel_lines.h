// The four lines between the board and the panel, with the levels the panel
// sees. Every change is told to the recorders.
#pragma once

#include <cstdint>
#include <optional>

#include "emulator_types.h"
#include "event_log.h"
#include "panel_wiring.h"

namespace emulator {

// The board line behind a pin, if the panel is wired to it.
inline std::optional<Line> panelLine(int pin) {
  switch (pin) {
    case PIN_CS:
      return Line::ChipSelect;
    case PIN_RST:
      return Line::Reset;
    case PIN_DC:
      return Line::DataCommand;
    case PIN_BUSY:
      return Line::Busy;
    default:
      return std::nullopt;
  }
}

class PanelLines {
 public:
  explicit PanelLines(EventLog &events) : events_(events) {}

  // Idle levels at power-on: chip select and reset high (pulled up on the
  // module), data/command low, busy as the controller drives it unless
  // busyOverride says otherwise.
  void start(std::uint64_t atNs, bool busy, std::optional<bool> busyOverride);

  // True when the level changed.
  bool drive(Line line, bool high, std::uint64_t atNs) {
    bool &level = levels_[static_cast<int>(line)];
    if (level == high) return false;
    level = high;
    events_.lineChanged(atNs, line, high);
    return true;
  }
  bool level(Line line) const { return levels_[static_cast<int>(line)]; }

  // The controller's busy output and what the board reads, which a fault
  // (no panel: the pull-down; a stuck line) may override.
  void controllerBusy(bool high, std::uint64_t atNs) {
    controllerBusy_ = high;
    drive(Line::Busy, busyOverride_.value_or(high), atNs);
  }
  void overrideBusy(std::optional<bool> level, std::uint64_t atNs);
  bool busy() const { return level(Line::Busy); }

 private:
  EventLog &events_;
  bool levels_[6] = {};
  bool controllerBusy_ = false;
  std::optional<bool> busyOverride_;
};

}  // namespace emulator
