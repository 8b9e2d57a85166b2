// The backend's complaints: one line each on standard error, since the
// board library's calls have no way to return them.
#ifndef EPDLINUX_REPORT_H
#define EPDLINUX_REPORT_H

#include <string>

#include "sys_failure.h"

namespace epdlinux {

void report(const std::string &line);

// "cannot <doing> <path>: <errno text>"
std::string describe(const SysFailure &failure, const std::string &path);

}  // namespace epdlinux

#endif
