// Everything the model reports: protocol events, warnings and refreshes, kept
// for the in-process API and passed on to the recorders as it happens.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "emulator_types.h"
#include "model_events.h"
#include "panel_care.h"
#include "recorder.h"
#include "timing.h"

namespace emulator {

class EventLog {
 public:
  // A new run with no recorders: attach them afresh.
  void start(const Settings &settings);
  void attach(std::unique_ptr<Recorder> recorder) { recorders_.push_back(std::move(recorder)); }

  void log(const ProtocolEvent &event);
  // Warnings of a coalesced kind that repeat with the same data become one
  // warning with a count, told when the run ends.
  void warn(const WarningEvent &warning) {
    if (runOpen_ && warnings_.back().sameAs(warning)) {
      ++warnings_.back().count;
      return;
    }
    startWarning(warning);
  }
  void warn(std::uint64_t atNs, WarningKind kind) { warn(WarningEvent{atNs, kind}); }
  void refreshed(RefreshRecord record);
  void resumed(const Glass &glass) {
    for (auto &recorder : recorders_) recorder->resumed(glass);
  }
  // The panel-care counts across runs (see PanelCare).
  PanelCareCarry careCarried(long long runStartSeconds) const {
    return care_.carried(runStartSeconds);
  }
  void resumeCare(const PanelCareCarry &carry, long long runStartSeconds) {
    care_.resume(carry, runStartSeconds);
  }

  bool hasRecorders() const { return !recorders_.empty(); }
  bool writesFiles() const {
    return std::any_of(recorders_.begin(), recorders_.end(),
                       [](const auto &recorder) { return recorder->claimsFolder(); });
  }
  // A level change the model times inside a byte (busy dropping while it is
  // clocked) is told at the byte's end, so the recorders see time in order.
  void lineChanged(std::uint64_t atNs, Line which, bool high) {
    const std::uint64_t toldNs = std::max(atNs, wireFreeNs_);
    for (auto &recorder : recorders_) recorder->lineChanged(toldNs, which, high);
  }
  void spiByte(std::uint64_t startNs, std::uint8_t value, std::uint32_t clockHz) {
    wireFreeNs_ = startNs + timing::spiByteNs(clockHz);
    for (auto &recorder : recorders_) recorder->spiByte(startNs, value, clockHz);
  }

  // Ends a run of repeated warnings and flushes the recorders; at `nowNs` the
  // panel-care checks look at how long the panel has been left awake.
  void flush(std::uint64_t nowNs);
  // The run ends at `nowNs`: the recorders are told, flushed and done, their
  // files complete and closed.
  void closeOutputs(std::uint64_t nowNs);

  // The whole run, or only the latest of each with Settings::keepRecords off.
  const std::vector<ProtocolEvent> &events() const { return events_; }
  // A run of repeats still going on is included with its count so far.
  const std::vector<WarningEvent> &warnings() const { return warnings_; }
  const std::vector<RefreshRecord> &refreshes() const { return refreshes_; }

 private:
  void startWarning(const WarningEvent &warning);
  template <typename Record>
  void keep(std::vector<Record> &records, Record record);
  void endRun();

  std::vector<std::unique_ptr<Recorder>> recorders_;
  std::vector<ProtocolEvent> events_;
  std::vector<WarningEvent> warnings_;
  std::vector<RefreshRecord> refreshes_;
  int refreshCount_ = 0;
  bool runOpen_ = false;  // the last warning may still grow
  bool keepRecords_ = true;
  PanelCare care_;
  std::uint64_t wireFreeNs_ = 0;
};

}  // namespace emulator
