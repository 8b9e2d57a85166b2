// A failed system call: what it was doing and the errno it gave.
#pragma once

#include <cerrno>
#include <optional>

namespace linux_board {

// What the backend was doing when a call failed; report.h words it.
enum class Doing {
  kOpen,
  kLock,
  kSetSpiMode,
  kSetWordBits,
  kSetClock,
  kTransfer,
  kReadChipInfo,
  kRequestLine,
  kReconfigureLine,
  kWriteLine,
  kReadLine,
  kAwaitEdge,
  kReadEdges,
};

struct SysFailure {
  Doing doing;
  int error;
};

// Empty on success.
using MaybeFailure = std::optional<SysFailure>;

// The answer to a request the file does not know: ENOTTY from the kernel,
// ENOSYS from a user-mode emulator that does not know the request either.
inline bool isUnknownRequest(int error) { return error == ENOTTY || error == ENOSYS; }

}  // namespace linux_board
