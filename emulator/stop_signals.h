// A program on the emulator is often stopped from outside (Ctrl-C, a service
// manager): what the emulator still holds must reach the files and the console
// first.
#pragma once

namespace emulator {

// On SIGINT, SIGTERM, SIGHUP or SIGPIPE calls `finish` from a thread of its own, then
// ends the process by that signal, as it would have ended. Signals the program
// handles itself are left to it. Called again, it does nothing.
//
// A file-size limit (`ulimit -f`) would end the program too, by SIGXFSZ, in
// the middle of a write: unless the program handles that signal itself, it
// is ignored, and a write past the limit fails (EFBIG) as on a full disk.
void finishOnStopSignals(void (*finish)());

}  // namespace emulator
