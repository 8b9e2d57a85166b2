// What a panel keeps while its program is not running: the glass (bistable,
// so always), both memories, and whether the controller sleeps. A real panel
// stays powered between two programs on the Pi; the emulator carries this from
// one run to the next.
#ifndef EPDEMU_PANEL_SNAPSHOT_H
#define EPDEMU_PANEL_SNAPSHOT_H

#include "emulator_types.h"
#include "panel_rows.h"
#include "ram.h"

namespace epdemu {

// The panel-care counts a run leaves for the next, so that the advice holds
// across programs: partial refreshes since the last full one, and when that
// started by the board's wall clock (0: none known).
struct PanelCareCarry {
  std::uint32_t partialsInARow = 0;
  long long lastFullWallSeconds = 0;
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

}  // namespace epdemu

#endif
