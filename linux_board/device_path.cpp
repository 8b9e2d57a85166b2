/*
 * Looks the variable up on each call and treats an empty value like an unset one.
 */
#include "device_path.h"

#include <cstdlib>

namespace epdlinux {

std::string devicePath(const char *environmentVariable, const std::string &usual) {
  const char *chosen = std::getenv(environmentVariable);
  return chosen != nullptr && *chosen != '\0' ? chosen : usual;
}

}  // namespace epdlinux
