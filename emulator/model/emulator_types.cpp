#include "emulator_types.h"

#include "panel_rows.h"

namespace epdemu {

Frame::Frame() : Frame(kDefaultPanel) {}

Frame::Frame(const PanelRow &panel) : PanelBytes(static_cast<std::size_t>(panel.frameBytes())) {}

Glass::Glass() : Glass(kDefaultPanel) {}

Glass::Glass(const PanelRow &row)
    : panel(&row),
      sources(static_cast<std::size_t>(row.controller->lineBytes()) * row.gates),
      firstVisibleColumn(row.firstSourceByte * kColumnsPerByte) {}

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
      softwareResetMs(row.times.softwareResetMs),
      hardwareResetMs(row.times.hardwareResetMs),
      firstVisibleColumnAllSources(row.firstSourceByte * kColumnsPerByte),
      currents(row.currents) {}

}  // namespace epdemu
