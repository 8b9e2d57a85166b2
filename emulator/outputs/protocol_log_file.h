// protocol.log: the decoded commands and the warnings, one line each, in
// virtual time. Each line is on disk as soon as it is told: the lines come per
// command, not per byte, and a program idling after its last command (in
// deep sleep, say) must still be readable to the end.
#pragma once

#include <optional>
#include <string>

#include "output_file.h"
#include "panel_rows.h"
#include "recorder.h"

namespace emulator {

class ProtocolLogFile final : public Recorder {
 public:
  // The log of a run on `panel`.
  ProtocolLogFile(const std::string &folder, const PanelRow &panel);

  void logged(const ProtocolEvent &event) override;
  void warned(const WarningEvent &warning) override;
  // A refresh still running is named as interrupted.
  void runEnded(std::uint64_t atNs) override;

 private:
  void write(std::uint64_t atNs, const char *prefix, const std::string &text);

  const PanelRow *panel_;
  OutputFile file_;
  std::optional<BusyEvent> lastBusy_;
};

}  // namespace emulator
