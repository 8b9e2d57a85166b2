// docs/panels.png: the demonstration screen on every panel of the driver's
// table, each panel's emulated glass side by side under its name and size.
#pragma once

#include "png_file.h"

namespace tools::panel_sheet {

// Shows the screen on a fresh emulated panel of each row's name (instant
// pacing, no output files); an empty picture when the emulator has no panel
// of a row's name.
support::GrayPicture panelSheet();

}  // namespace tools::panel_sheet
