// epd doctor: the board's set-up, the panel's lines and, when asked, whether a
// panel answers, one check a line with what to do when it fails.
#pragma once

#include <ostream>

#include "panel_choice.h"

namespace tools::epd {

// The report on out, headed by the panel it is for; what the emulator says
// of its settings and its run, once, on err. 0 when every check passed, 1
// otherwise.
int runDoctor(const PanelChoice &panel, bool probe, std::ostream &out, std::ostream &err);

}  // namespace tools::epd
