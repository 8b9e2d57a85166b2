#include "event_log.h"

#include <cstdio>

namespace epdemu {

namespace {
// Enough to show that something is wrong without drowning the program's output.
constexpr int kMostEchoedWarnings = 20;
}  // namespace

void EventLog::start(const Settings &settings) {
  recorders_.clear();
  recorders_ = makeRecorders(settings);
  log_.clear();
  warnings_.clear();
  refreshes_.clear();
  repeat_ = {};
  wireFreeNs_ = 0;
  echo_ = settings.echoWarnings;
  echoed_ = 0;
}

void EventLog::line(std::uint64_t atNs, std::string text) {
  endRepeat();
  log_.push_back({atNs, std::move(text)});
  for (auto &recorder : recorders_) recorder->logLine(log_.back());
}

void EventLog::warn(std::uint64_t atNs, std::string text) {
  endRepeat();
  warnings_.push_back({atNs, std::move(text)});
  publish(warnings_.back());
}

void EventLog::startRepeat(std::uint64_t atNs, const char *what) {
  endRepeat();
  warnings_.push_back({atNs, what});
  repeat_ = {what, 1, warnings_.size() - 1};
}

std::string EventLog::repeatText() const {
  std::string text = repeat_.what;
  if (repeat_.count > 1) text += " (" + std::to_string(repeat_.count) + " times)";
  return text;
}

void EventLog::endRepeat() {
  if (!repeat_.what) return;
  Warning &warning = warnings_[repeat_.index];
  warning.text = repeatText();
  repeat_ = {};
  publish(warning);
}

const std::vector<Warning> &EventLog::warnings() const {
  if (repeat_.what) warnings_[repeat_.index].text = repeatText();
  return warnings_;
}

void EventLog::publish(const Warning &warning) {
  for (auto &recorder : recorders_) recorder->warning(warning);
  if (!echo_ || echoed_ > kMostEchoedWarnings) return;
  if (++echoed_ > kMostEchoedWarnings) {
    std::fprintf(stderr, "epd-emulator: further warnings go to the protocol log only\n");
  } else {
    std::fprintf(stderr, "epd-emulator: warning at %.6f s: %s\n",
                 static_cast<double>(warning.atNs) / 1e9, warning.text.c_str());
  }
}

void EventLog::refreshed(RefreshRecord record) {
  endRepeat();
  refreshes_.push_back(std::move(record));
  for (auto &recorder : recorders_) recorder->refreshed(refreshes_.back());
}

void EventLog::flush() {
  endRepeat();
  for (auto &recorder : recorders_) recorder->flush();
}

}  // namespace epdemu
