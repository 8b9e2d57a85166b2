// Device paths that the environment may override, for tests and unusual boards.
#ifndef EPDLINUX_DEVICE_PATH_H
#define EPDLINUX_DEVICE_PATH_H

#include <string>

namespace epdlinux {

// The variable's value when it is set and not empty, else the usual path.
std::string devicePath(const char *environmentVariable, const std::string &usual);

}  // namespace epdlinux

#endif
