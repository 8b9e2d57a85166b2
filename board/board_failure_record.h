// A board's side of board_failure.h (the emulator's, the Linux backend's): whether the program
// asked to be told of a board failure, and the failure it was told of.
#pragma once

#include <string>

namespace board {

bool programHearsBoardFailures();
// Kept for the program when it asked; the first line is kept.
void keepBoardFailure(const std::string &line);
// While true the board sends nothing to the panel and reads as idle. Asked
// before every board call, so read in line: true from keepBoardFailure until
// the program clears the failure.
extern bool failureKept;
inline bool boardFailed() { return failureKept; }

}  // namespace board
