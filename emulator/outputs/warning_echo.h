// The protocol warnings on stderr as well, for a program run by hand. Panel-care
// advice is about habits, not faults: each kind is said there once, and every
// occurrence stays in the log and on the page.
#pragma once

#include <set>

#include "recorder.h"

namespace emulator {

class WarningEcho final : public Recorder {
 public:
  // The demo's warnings come with why they are expected (Settings::demoScript).
  explicit WarningEcho(bool demoScript) : demoScript_(demoScript) {}
  void warned(const WarningEvent &warning) override;

 private:
  bool demoScript_;
  int echoed_ = 0;
  std::set<WarningKind> careKindsSaid_;
};

}  // namespace emulator
