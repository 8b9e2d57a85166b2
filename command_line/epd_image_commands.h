// The epd-image commands, run on a parsed command line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "epd_panel.h"

namespace command_line {

constexpr int kExitDone = 0;
constexpr int kExitUnusableInput = 1;
constexpr int kExitUsage = 2;

// args without the program's name; the array text goes to out, error lines
// to err. panel, when not null, is the caller's panel, as if --panel named it
// (a --panel among args overrides it). Returns the exit status.
int runEpdImage(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                const EPD_PanelRow *panel = nullptr);

}  // namespace command_line
