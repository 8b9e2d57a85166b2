// What epd knows of a panel between its runs. A partial update compares with
// the picture in the panel's memories, which the host cannot read back: after
// a power loss they hold noise. So a run that leaves a whole picture on the
// panel (show, clear) notes it, for this board's panel, the panel row it was
// driven as and this boot of the machine, and a partial update goes ahead
// only on a panel noted for the same row: a frame of another row's size lies
// elsewhere in the memories. The board's panel has one record, which the
// last whole picture replaces, whatever row it was sent as.
#pragma once

#include <string>

#include "epd_panel.h"

namespace tools::epd {

// The record's file for this board's panel ("" when the board keeps no panel
// between runs): under $XDG_STATE_HOME/epaper, or ~/.local/state/epaper.
std::string panelRecordPath();

// True when a run since this machine started left a whole picture of this
// row on the panel.
bool panelHoldsAKnownPicture(const EPD_PanelRow &panel);

// After a whole picture of this row reached both memories. Returns false,
// with why, when the record cannot be written (the run itself still
// succeeded).
bool rememberKnownPicture(const EPD_PanelRow &panel, std::string &why);

// After a run that may have left the memories in another state (a fast
// refresh that wrote one memory, a fault part of the way).
void forgetKnownPicture();

}  // namespace tools::epd
