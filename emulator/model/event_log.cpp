/*
 * Stores events, warnings and refreshes, then hands each stored record to the recorders. A warning
 * of a coalesced kind is held back as the last stored one while repeats raise its count, and
 * whatever is reported next first ends that run, so recorders hear things in order.
 */
#include "event_log.h"

namespace emulator {

void EventLog::start(const Settings &settings) {
  recorders_.clear();
  events_.clear();
  warnings_.clear();
  refreshes_.clear();
  refreshCount_ = 0;
  runOpen_ = false;
  wireFreeNs_ = 0;
  keepRecords_ = settings.keepRecords;
  care_.start(settings.care);
}

template <typename Record>
void EventLog::keep(std::vector<Record> &records, Record record) {
  // Leaves just the new record, so back() is valid either way.
  if (!keepRecords_) records.clear();
  records.push_back(std::move(record));
}

void EventLog::log(const ProtocolEvent &event) {
  // Closes the earlier run so the care warnings cannot merge into it; the second call tells any
  // run they opened before the event itself.
  endRun();
  for (const WarningEvent &warning : care_.logged(event)) warn(warning);
  endRun();
  keep(events_, event);
  for (auto &recorder : recorders_) recorder->logged(events_.back());
}

void EventLog::startWarning(const WarningEvent &warning) {
  // Must precede keep: the held warning is found only as warnings_.back().
  endRun();
  keep(warnings_, warning);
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
  // Counted separately because refreshes_ may hold only the latest.
  record.number = ++refreshCount_;
  // Told with the commands that led to the refresh.
  for (const WarningEvent &warning : care_.refreshed(record)) warn(warning);
  endRun();
  keep(refreshes_, std::move(record));
  for (auto &recorder : recorders_) recorder->refreshed(refreshes_.back());
}

void EventLog::closeOutputs(std::uint64_t nowNs) {
  flush(nowNs);
  for (auto &recorder : recorders_) recorder->runEnded(nowNs);
  recorders_.clear();
}

void EventLog::flush(std::uint64_t nowNs) {
  // Comes before endRun, so this warning is told before the recorders flush even if its kind is
  // coalesced.
  if (auto awake = care_.checkAwake(nowNs)) warn(*awake);
  endRun();
  for (auto &recorder : recorders_) recorder->flush();
}

}  // namespace emulator
