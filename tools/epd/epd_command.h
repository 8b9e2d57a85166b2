// The epd command line: its subcommands, run on the build's board.
#ifndef EPD_SHELL_EPD_COMMAND_H
#define EPD_SHELL_EPD_COMMAND_H

#include <ostream>
#include <string>
#include <vector>

namespace epd_shell {

// args without the program's name. Returns the exit status: 0 done, 1 input
// it cannot use (nothing sent to the panel), 2 wrong usage.
int runEpd(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace epd_shell

#endif
