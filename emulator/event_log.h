// Everything the model reports: the protocol log, warnings and refreshes, kept
// for the in-process API and passed on to the recorders as it happens.
#ifndef EPDEMU_EVENT_LOG_H
#define EPDEMU_EVENT_LOG_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator_types.h"
#include "recorder.h"

namespace epdemu {

class EventLog {
 public:
  void start(const Settings &settings);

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
  void lineChanged(std::uint64_t atNs, Line which, bool high) {
    for (auto &recorder : recorders_) recorder->lineChanged(atNs, which, high);
  }
  void spiByte(std::uint64_t startNs, std::uint8_t value, std::uint32_t clockHz) {
    for (auto &recorder : recorders_) recorder->spiByte(startNs, value, clockHz);
  }

  // Ends a run of repeated warnings and flushes the recorders.
  void flush();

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
  bool echo_ = false;
  int echoed_ = 0;
};

}  // namespace epdemu

#endif
