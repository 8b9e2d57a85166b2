/*
 * Passes a run's warnings on to the user as they come, dropping repeats of panel-care kinds and
 * falling silent after a fixed number.
 */
#include "warning_echo.h"

#include <cstdio>

#include "console.h"
#include "protocol_text.h"

namespace emulator {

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
  // Returns before the count below, so repeated advice does not use up the places of other
  // warnings.
  if (care && !careKindsSaid_.insert(warning.kind).second) return;
  // The 21st warning is replaced by this notice; echoed_ then stays at 21 and the first test drops
  // the rest.
  if (++echoed_ > kMostEchoedWarnings) {
    reportToUser("further warnings go to the protocol log only");
  } else {
    char at[32];
    std::snprintf(at, sizeof at, "%.6f", static_cast<double>(warning.atNs) / 1e9);
    reportToUser(std::string("warning at ") + at + " s: " + warningText(warning) +
                 (care ? " (said once here; the protocol log lists every one)" : ""));
    const std::string note = demoScript_ ? demoScriptNote(warning.kind) : "";
    if (!note.empty()) reportToUser(note);
  }
}

}  // namespace emulator
