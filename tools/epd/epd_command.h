// The epd command line: its subcommands, run on the build's board.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools::epd {

// args without the program's name. Returns the exit status: 0 done, 1 input
// it cannot use (nothing sent to the panel), 2 wrong usage.
int runEpd(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace tools::epd
