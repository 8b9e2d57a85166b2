/*
 * Turns a run's growing event lists into words, keeping finished lines so a later call adds only
 * what is new.
 */
#include "protocol_lines.h"

#include "protocol_text.h"

namespace emulator {

const std::vector<LogLine> &ProtocolLines::log(const std::vector<ProtocolEvent> &events,
                                               const PanelRow &panel) {
  // Starts at the first event without a line, so between clears the list may only grow.
  for (std::size_t i = log_.size(); i < events.size(); ++i) {
    log_.push_back({eventTime(events[i]), protocolLine(events[i], panel)});
  }
  return log_;
}

const std::vector<Warning> &ProtocolLines::warnings(const std::vector<WarningEvent> &warnings) {
  if (!warnings_.empty()) warnings_.pop_back();
  for (std::size_t i = warnings_.size(); i < warnings.size(); ++i) {
    warnings_.push_back({warnings[i].atNs, warningText(warnings[i])});
  }
  return warnings_;
}

}  // namespace emulator
