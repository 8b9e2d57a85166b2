// protocol.log: the decoded commands and the warnings, one line each, in
// virtual time. On disk at least up to the last refresh, so it can be read
// while the program idles.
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
  // Flushed at once: a warning often comes just before the program stalls.
  void warning(const Warning &warning) override;
  void refreshed(const RefreshRecord &) override { flush(); }
  void flush() override { file_.flush(); }

 private:
  void write(std::uint64_t atNs, const char *prefix, const std::string &text);

  OutputFile file_;
};

}  // namespace epdemu

#endif
