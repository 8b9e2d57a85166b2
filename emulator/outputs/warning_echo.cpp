#include "warning_echo.h"

#include <cstdio>

#include "protocol_text.h"

namespace epdemu {

namespace {
// Enough to show that something is wrong without drowning the program's output.
constexpr int kMostEchoedWarnings = 20;

bool panelCare(WarningKind kind) {
  return kind == WarningKind::AwakeTooLong || kind == WarningKind::ManyPartials ||
         kind == WarningKind::FullTooSoon;
}
}  // namespace

void WarningEcho::warned(const WarningEvent &warning) {
  if (echoed_ > kMostEchoedWarnings) return;
  const bool care = panelCare(warning.kind);
  if (care && !careKindsSaid_.insert(warning.kind).second) return;
  if (++echoed_ > kMostEchoedWarnings) {
    std::fprintf(stderr, "epd-emulator: further warnings go to the protocol log only\n");
  } else {
    std::fprintf(stderr, "epd-emulator: warning at %.6f s: %s%s\n",
                 static_cast<double>(warning.atNs) / 1e9, warningText(warning).c_str(),
                 care ? " (said once here; the protocol log lists every one)" : "");
  }
}

}  // namespace epdemu
