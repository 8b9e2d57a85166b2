/*
 * Writes log lines and warnings to one file through a shared write(), which stamps the time and
 * differs only in the prefix.
 */
#include "protocol_log_file.h"

#include "output_folder.h"
#include "output_text.h"

namespace epdemu {

ProtocolLogFile::ProtocolLogFile(const std::string &folder)
    : file_(outputPath(folder, "protocol.log"), "protocol log") {}

void ProtocolLogFile::logLine(const LogLine &line) { write(line.atNs, "", line.text); }

void ProtocolLogFile::warning(const Warning &warning) {
  write(warning.atNs, "WARNING: ", warning.text);
}

void ProtocolLogFile::write(std::uint64_t atNs, const char *prefix, const std::string &text) {
  file_.write("[" + secondsText(atNs, 6, 4) + " s] " + prefix + text + "\n");
  // Flushed per line, so nothing waits in the buffer if the program stops here.
  file_.flush();
}

}  // namespace epdemu
