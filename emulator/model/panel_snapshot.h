// What a panel keeps while its program is not running: the glass (bistable,
// so always), both memories, and whether the controller sleeps. A real panel
// stays powered between two programs on the Pi; the emulator carries this from
// one run to the next.
#pragma once

#include "emulator_types.h"
#include "panel_rows.h"
#include "ram.h"

namespace emulator {

// The panel-care counts a run leaves for the next, so that the advice holds
// across programs: partial refreshes since the last full one, and when that
// started by the board's wall clock (0: none known).
struct PanelCareCarry {
  std::uint32_t partialsInARow = 0;
  long long lastFullWallSeconds = 0;
  // Where the run that left it ended on its clock: the next run's clock starts
  // no earlier, so that instant pacing, which runs ahead of the wall, never
  // makes the panel's time run backwards between runs.
  long long runEndWallSeconds = 0;
};

enum class PanelRest {
  Awake,                // the program ended without deep sleep
  AsleepKeepingMemory,  // deep sleep mode 1
  AsleepMemoryLost,     // deep sleep mode 2: the memories were lost on entry
};

// The default panel's unless made for another: {ImageMemories(controller),
// Glass(panel)}.
struct PanelSnapshot {
  ImageMemories memories;
  Glass glass;
  PanelRest rest = PanelRest::Awake;
  PanelCareCarry care{};
};

}  // namespace emulator
