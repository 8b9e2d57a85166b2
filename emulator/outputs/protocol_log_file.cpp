/*
 * Writes the events, warnings and a cut-off refresh as timed lines of the protocol log, all
 * through write(), which flushes after each.
 */
#include "protocol_log_file.h"

#include "output_folder.h"
#include "output_names.h"
#include "output_text.h"
#include "protocol_text.h"

namespace emulator {

ProtocolLogFile::ProtocolLogFile(const std::string &folder, const PanelRow &panel)
    : panel_(&panel), file_(outputPath(folder, names::kProtocolLog), "protocol log") {}

void ProtocolLogFile::logged(const ProtocolEvent &event) {
  // Keeps a copy for runEnded(), which gets only a time; a later busy period of any reason
  // replaces it.
  if (const auto *busy = std::get_if<BusyEvent>(&event)) lastBusy_ = *busy;
  write(eventTime(event), "", protocolLine(event, *panel_));
}

void ProtocolLogFile::runEnded(std::uint64_t atNs) {
  // Empty when nothing was ever busy.
  if (lastBusy_ && cutShort(*lastBusy_, atNs)) {
    write(atNs, "", interruptedText(*lastBusy_, atNs));
  }
}

void ProtocolLogFile::warned(const WarningEvent &warning) {
  write(warning.atNs, "WARNING: ", warningText(warning));
}

void ProtocolLogFile::write(std::uint64_t atNs, const char *prefix, const std::string &text) {
  file_.write(timedLine(atNs, prefix + text) + "\n");
  file_.flush();
}

}  // namespace emulator
