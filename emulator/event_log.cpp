/*
 * Stores events, warnings and refreshes and passes them to the recorders, holding back a coalesced
 * warning until its run ends.
 */
#include "event_log.h"

namespace epdemu {

void EventLog::start(const Settings &settings) {
  // The old recorders go before new ones are made, so the two sets never exist together.
  recorders_.clear();
  recorders_ = makeRecorders(settings);
  events_.clear();
  warnings_.clear();
  refreshes_.clear();
  runOpen_ = false;
  wireFreeNs_ = 0;
}

void EventLog::log(const ProtocolEvent &event) {
  // The held warning goes out first, ahead of the later event.
  endRun();
  events_.push_back(event);
  for (auto &recorder : recorders_) recorder->logged(events_.back());
}

void EventLog::startWarning(const WarningEvent &warning) {
  endRun();
  warnings_.push_back(warning);
  if (coalesced(warning.kind)) {
    runOpen_ = true;
    return;
  }
  for (auto &recorder : recorders_) recorder->warned(warnings_.back());
}

void EventLog::endRun() {
  if (!runOpen_) return;
  runOpen_ = false;
  for (auto &recorder : recorders_) recorder->warned(warnings_.back());
}

void EventLog::refreshed(RefreshRecord record) {
  endRun();
  refreshes_.push_back(std::move(record));
  for (auto &recorder : recorders_) recorder->refreshed(refreshes_.back());
}

void EventLog::flush() {
  // Otherwise a warning still held back would be missing from the flushed output.
  endRun();
  for (auto &recorder : recorders_) recorder->flush();
}

}  // namespace epdemu
