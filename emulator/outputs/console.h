// The emulator's own lines on standard error ("epd-emulator: " first), kept
// apart from the program's: standard output stays the program's own, and a
// closed stderr (a pipe whose reader left) costs the emulator its lines, never
// the program its life.
#pragma once

#include <string>

namespace emulator {

// One line; a SIGPIPE it raises is taken back, whatever the program does with
// that signal.
void reportToUser(const std::string &message);

}  // namespace emulator
