#include "warning_echo.h"

#include <cstdio>

#include "protocol_text.h"

namespace epdemu {

namespace {
// Enough to show that something is wrong without drowning the program's output.
constexpr int kMostEchoedWarnings = 20;
}  // namespace

void WarningEcho::warned(const WarningEvent &warning) {
  if (echoed_ > kMostEchoedWarnings) return;
  if (++echoed_ > kMostEchoedWarnings) {
    std::fprintf(stderr, "epd-emulator: further warnings go to the protocol log only\n");
  } else {
    std::fprintf(stderr, "epd-emulator: warning at %.6f s: %s\n",
                 static_cast<double>(warning.atNs) / 1e9, warningText(warning).c_str());
  }
}

}  // namespace epdemu
