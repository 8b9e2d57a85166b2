// The driver's console lines while epd drives the panel. The driver prints on
// standard output: its set-up line, which a pipe from epd must not carry, and
// its warnings (a busy wait given up, a window not sent), which a user must
// still see. epd catches them and passes the warnings to standard error.
#ifndef EPD_SHELL_DRIVER_CONSOLE_H
#define EPD_SHELL_DRIVER_CONSOLE_H

#include <functional>
#include <string>
#include <vector>

namespace epd_shell {

// Runs steps with the process's standard output (file descriptor 1, and C's
// stdout on it) caught; returns what was written there meanwhile.
std::string catchStandardOutput(const std::function<void()> &steps);

// The lines of what the driver said that are worth a user's attention: all
// but its set-up line, without their carriage returns.
std::vector<std::string> driverWarnings(const std::string &said);

}  // namespace epd_shell

#endif
