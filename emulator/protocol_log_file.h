// protocol.log: the decoded commands and the warnings, one line each, in
// virtual time. Each line is on disk as soon as it is told: the lines come per
// command, not per byte, and a program idling after its last command (in
// deep sleep, say) must still be readable to the end.
#ifndef EPDEMU_PROTOCOL_LOG_FILE_H
#define EPDEMU_PROTOCOL_LOG_FILE_H

#include <string>

#include "output_file.h"
#include "recorder.h"

namespace epdemu {

class ProtocolLogFile final : public Recorder {
 public:
  explicit ProtocolLogFile(const std::string &folder);

  void lineChanged(std::uint64_t, Line, bool) override {}
  void spiByte(std::uint64_t, std::uint8_t, std::uint32_t) override {}
  void logLine(const LogLine &line) override;
  void warning(const Warning &warning) override;
  void refreshed(const RefreshRecord &) override {}
  void flush() override {}

 private:
  void write(std::uint64_t atNs, const char *prefix, const std::string &text);

  OutputFile file_;
};

}  // namespace epdemu

#endif
