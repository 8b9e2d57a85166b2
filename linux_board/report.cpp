#include "report.h"

#include <cstdio>
#include <cstring>

namespace epdlinux {

void report(const std::string &line) { std::fprintf(stderr, "epaper board: %s\n", line.c_str()); }

std::string describe(const SysFailure &failure, const std::string &path) {
  return std::string("cannot ") + failure.doing + " " + path + ": " + std::strerror(failure.error);
}

}  // namespace epdlinux
