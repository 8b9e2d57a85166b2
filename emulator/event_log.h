// Everything the model reports: the protocol log, warnings and refreshes, kept
// for the in-process API and passed on to the recorders as it happens.
#ifndef EPDEMU_EVENT_LOG_H
#define EPDEMU_EVENT_LOG_H

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator_types.h"
#include "recorder.h"
#include "timing.h"

namespace epdemu {

class EventLog {
 public:
  void start(const Settings &settings);
  void attach(std::unique_ptr<Recorder> recorder) { recorders_.push_back(std::move(recorder)); }

  void line(std::uint64_t atNs, std::string text);
  void warn(std::uint64_t atNs, std::string text);
  // A warning that may come once per byte or call: repeats of the same text
  // (the same static string) become one warning with a count.
  void repeated(std::uint64_t atNs, const char *what) {
    if (what == repeat_.what) {
      ++repeat_.count;
      return;
    }
    startRepeat(atNs, what);
  }
  void refreshed(RefreshRecord record);

  bool hasRecorders() const { return !recorders_.empty(); }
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

  // Ends a run of repeated warnings and flushes the recorders.
  void flush();
  // The recorders are done: their files are complete and closed.
  void closeOutputs() { recorders_.clear(); }

  const std::vector<LogLine> &protocolLog() const { return log_; }
  // A run of repeats still going on is included with its count so far.
  const std::vector<Warning> &warnings() const;
  const std::vector<RefreshRecord> &refreshes() const { return refreshes_; }

 private:
  struct Repeat {
    const char *what = nullptr;
    std::uint64_t count = 0;
    std::size_t index = 0;  // in warnings_
  };
  void startRepeat(std::uint64_t atNs, const char *what);
  void endRepeat();
  std::string repeatText() const;
  void publish(const Warning &warning);

  std::vector<std::unique_ptr<Recorder>> recorders_;
  std::vector<LogLine> log_;
  mutable std::vector<Warning> warnings_;
  std::vector<RefreshRecord> refreshes_;
  Repeat repeat_;
  std::uint64_t wireFreeNs_ = 0;
  bool echo_ = false;
  int echoed_ = 0;
};

}  // namespace epdemu

#endif
