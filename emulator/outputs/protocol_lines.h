// The protocol log and the warnings in words, for the in-process API. Each
// event is put into words once; the last warning again each time, as a run of
// repeats may still be growing.
#pragma once

#include <vector>

#include "emulator_types.h"
#include "model_events.h"

namespace emulator {

class ProtocolLines {
 public:
  void clear() {
    log_.clear();
    warnings_.clear();
  }
  // The events of a run on `panel`.
  const std::vector<LogLine> &log(const std::vector<ProtocolEvent> &events, const PanelRow &panel);
  const std::vector<Warning> &warnings(const std::vector<WarningEvent> &warnings);

 private:
  std::vector<LogLine> log_;
  std::vector<Warning> warnings_;
};

}  // namespace emulator
