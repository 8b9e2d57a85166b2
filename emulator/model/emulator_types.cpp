/*
 * Builds frames, glass and settings from a panel row, and reads single pixels back from the glass.
 * The default constructors delegate to the row constructors with the default panel, so both routes
 * fill the same fields. Glass and Settings keep the row's address, so the row must outlive them.
 */
#include "emulator_types.h"

#include <cmath>

#include "panel_rows.h"

namespace emulator {

Frame::Frame() : Frame(kDefaultPanel) {}

Frame::Frame(const PanelRow &panel) : PanelBytes(static_cast<std::size_t>(panel.frameBytes())) {}

Glass::Glass() : Glass(kDefaultPanel) {}

Glass::Glass(const PanelRow &row)
    : panel(&row),
      sources(static_cast<std::size_t>(row.controller->lineBytes()) * row.gates),
      firstVisibleColumn(row.firstSourceByte * kColumnsPerByte) {}

// Columns count the controller's sources from 0, not the visible ones; line and column must
// already be in range.
bool Glass::isWhite(int line, int column) const {
  const auto lineBytes = static_cast<std::size_t>(panel->controller->lineBytes());
  const std::uint8_t byte =
      sources[static_cast<std::size_t>(line) * lineBytes + column / kColumnsPerByte];
  // The leftmost column is the top bit: column 10 lies in byte 1, shifted by 8 - 1 - 2 = 5.
  return (byte >> (kColumnsPerByte - 1 - column % kColumnsPerByte)) & 1;
}

std::uint8_t Glass::grey(int line, int column) const {
  constexpr std::uint8_t kWhiteGrey = 255;
  if (levels.empty()) return isWhite(line, column) ? kWhiteGrey : 0;
  return levels[static_cast<std::size_t>(line) * panel->controller->sources + column];
}

namespace {
// The full refresh's display step (the measured sequence less its power
// steps) is taken as what brings a pixel from one extreme to within a grey
// step of the other: ln 256, 5.5 time constants (INF).
std::uint32_t glassTimeConstantOf(const PanelTimes &times) {
  // Converting first keeps the subtractions in floating point. A display step of 2000 ms gives
  // 2000 / 5.545, rounded to 361 ms.
  const double displayMs = static_cast<double>(times.fullMs) - times.powerOnMs - times.powerOffMs;
  return static_cast<std::uint32_t>(std::lround(displayMs / std::log(256.0)));
}
}  // namespace

Settings::Settings() : Settings(kDefaultPanel) {}

Settings::Settings(const PanelRow &row)
    : panel(&row),
      fullRefreshMs(row.times.fullMs),
      fastRefreshMs(row.times.fastMs),
      partialRefreshMs(row.times.partialMs),
      secondMemory(row.secondMemory),
      loadOnlyMs(row.times.loadMs),
      powerOnMs(row.times.powerOnMs),
      powerOffMs(row.times.powerOffMs),
      glassTimeConstantMs(glassTimeConstantOf(row.times)),
      softwareResetMs(row.times.softwareResetMs),
      hardwareResetMs(row.times.hardwareResetMs),
      firstVisibleColumnAllSources(row.firstSourceByte * kColumnsPerByte),
      currents(row.currents) {}

}  // namespace emulator
