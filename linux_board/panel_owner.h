// The panel belongs to one program at a time: this process names itself as
// the holder of the lines it claims, and a program that finds the panel held
// says by whom and stops before anything reaches the panel.
#pragma once

#include <sys/types.h>

#include <string>

namespace linux_board {

// "epaper (pid 1234)": what the kernel shows as the holder of our lines.
std::string ownHolderName();

// The process behind a holder name that ownHolderName made, or 0 for another
// holder (a driver, another tool).
pid_t pidInHolderName(const std::string &holder);

// "epd_demo (pid 1234)"
std::string describeProcess(pid_t pid);

// Says the line and ends the process, which must not drive a panel it does
// not own; a program that hears board failures is given the line instead, and
// the board then sends nothing (the caller returns without going on).
void stopBeforeSending(const std::string &line);

// The one line for a panel that another run of ours holds.
void stopAsPanelInUseBy(pid_t holder);

}  // namespace linux_board
