// The emulator's own lines on standard error ("epd-emulator: " first), kept
// apart from the program's: standard output stays the program's own, and a
// closed stderr (a pipe whose reader left) costs the emulator its lines, never
// the program its life.
#ifndef EPDEMU_CONSOLE_H
#define EPDEMU_CONSOLE_H

#include <cstddef>
#include <string>

namespace epdemu {

// One line; a SIGPIPE it raises is taken back, whatever the program does with
// that signal.
void reportToUser(const std::string &message);

// Text from the user, fit for a terminal: quotes, backslashes and bytes
// outside printable ASCII written as \" \\ \xNN, and cut after `most` bytes
// with "..." after it.
constexpr std::size_t kMostShown = 60;
std::string printable(const std::string &text, std::size_t most = kMostShown);
// A value in quotes, printable, with its length said when it was cut.
std::string quoted(const std::string &value);

}  // namespace epdemu

#endif
