// A failed system call: what it was doing and the errno it gave.
#ifndef EPDLINUX_SYS_FAILURE_H
#define EPDLINUX_SYS_FAILURE_H

#include <optional>

namespace epdlinux {

struct SysFailure {
  const char *doing;  // e.g. "open", "set the SPI mode of"
  int error;
};

// Empty on success.
using MaybeFailure = std::optional<SysFailure>;

}  // namespace epdlinux

#endif
