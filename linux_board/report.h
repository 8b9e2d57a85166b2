// The backend's complaints: one line each on standard error, since the
// board library's calls have no way to return them.
#pragma once

#include <string>

#include "sys_failure.h"

namespace linux_board {

void report(const std::string &line);

// A set-up call's failure: reported, or given to a program that hears board
// failures (the board then sends nothing until it is cleared).
void reportSetupFailure(const std::string &line);

// "cannot <doing> <path>: <errno text>"
std::string describe(const SysFailure &failure, const std::string &path);

// A kind of device the backend opens, and what a user does when it cannot.
struct DeviceKind {
  std::string name;         // "a GPIO chip"
  std::string whenMissing;  // what to do when the path does not exist
  std::string accessGroup;  // the group whose members may open it
};

// The line for a device that did not open: a missing device, a file that is
// not that kind of device and a denied open each with what the user can do.
std::string describeOpenFailure(const SysFailure &failure, const std::string &path,
                                const DeviceKind &kind);

}  // namespace linux_board
