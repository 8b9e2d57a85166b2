// panel-state.bin: the panel as a run left it, for the next run into the same
// folder (see docs/emulator-outputs.md for the layout).
#ifndef EPDEMU_PANEL_STATE_FILE_H
#define EPDEMU_PANEL_STATE_FILE_H

#include <string>

#include "panel_snapshot.h"

namespace epdemu {

std::string encodePanelState(const PanelSnapshot &snapshot);

enum class PanelStateRead { Restored, Missing, Unusable };

// Unusable: why, in words after the file's name ("is truncated", "is version
// 7; this emulator reads version 1", ...). Nothing is followed: a symlink
// under the name is not a state file.
PanelStateRead readPanelState(const std::string &path, PanelSnapshot &snapshot, std::string &why);

}  // namespace epdemu

#endif
