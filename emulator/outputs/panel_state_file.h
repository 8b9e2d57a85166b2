// panel-state.bin: the panel as a run left it, for the next run into the same
// folder (see docs/emulator-outputs.md for the layout).
#pragma once

#include <string>

#include "panel_snapshot.h"

namespace emulator {

std::string encodePanelState(const PanelSnapshot &snapshot);

enum class PanelStateRead { Restored, Missing, Unusable };

// `snapshot` comes as a new panel of the kind the run emulates, and the file
// must be for the same panel. Unusable: why, in words after the file's name
// ("is truncated", "is version 7; this emulator reads version 1", "is for the
// 2.9 panel, not the 2.66 (EPD_EMU_MODEL)", ...). Nothing is followed: a
// symlink under the name is not a state file.
PanelStateRead readPanelState(const std::string &path, PanelSnapshot &snapshot, std::string &why);

}  // namespace emulator
