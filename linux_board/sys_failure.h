// A failed system call: what it was doing and the errno it gave.
#ifndef EPDLINUX_SYS_FAILURE_H
#define EPDLINUX_SYS_FAILURE_H

#include <cerrno>
#include <optional>

namespace epdlinux {

struct SysFailure {
  const char *doing;  // e.g. "open", "set the SPI mode of"
  int error;
};

// Empty on success.
using MaybeFailure = std::optional<SysFailure>;

// The answer to a request the file does not know: ENOTTY from the kernel,
// ENOSYS from a user-mode emulator that does not know the request either.
inline bool isUnknownRequest(int error) { return error == ENOTTY || error == ENOSYS; }

}  // namespace epdlinux

#endif
