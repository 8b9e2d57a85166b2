// trace.vcd: the panel's six lines at bit level, for PulseView, GTKWave or
// sigrok-cli. Times are the emulator's virtual nanoseconds.
#ifndef EPDEMU_VCD_TRACE_H
#define EPDEMU_VCD_TRACE_H

#include <string>
#include <vector>

#include "output_file.h"
#include "recorder.h"

namespace epdemu {

class VcdTrace final : public Recorder {
 public:
  explicit VcdTrace(const std::string &folder);
  ~VcdTrace() override;

  void lineChanged(std::uint64_t atNs, Line line, bool high) override;
  // SPI mode 0: clock idles low, each bit is set on data-out half a period
  // before the rising edge that samples it, most significant bit first.
  void spiByte(std::uint64_t startNs, std::uint8_t dataOut, std::uint32_t clockHz) override;
  void logLine(const LogLine &) override {}
  void warning(const Warning &) override {}
  void refreshed(const RefreshRecord &) override { flush(); }
  void flush() override;

 private:
  static constexpr int kLines = 6;

  // A file must never step back in time: an event stamped before what is
  // already written is placed at the last written time.
  void advanceTo(std::uint64_t ns);
  void drive(Line line, char level);
  void append(const char *text, std::size_t length);
  void writeBuffer();

  OutputFile file_;
  std::vector<char> buffer_;
  std::uint64_t nowNs_ = 0;
  bool nowWritten_ = true;
  char levels_[kLines];
};

}  // namespace epdemu

#endif
