// trace.vcd: the panel's six lines at bit level, for PulseView, GTKWave or
// sigrok-cli. Times are the emulator's virtual nanoseconds.
#pragma once

#include <memory>
#include <string>

#include "output_file.h"
#include "recorder.h"

namespace emulator {

class VcdTrace final : public Recorder {
 public:
  explicit VcdTrace(const std::string &folder);
  ~VcdTrace() override;

  void lineChanged(std::uint64_t atNs, Line line, bool high) override;
  // SPI mode 0: clock idles low, each bit is set on data-out half a period
  // before the rising edge that samples it, most significant bit first.
  void spiByte(std::uint64_t startNs, std::uint8_t dataOut, std::uint32_t clockHz) override;
  void refreshed(const RefreshRecord &) override { flush(); }
  void flush() override;

 private:
  static constexpr int kLines = 6;
  static constexpr int kClockEdgesPerByte = 16;

  // A file must never step back in time: an event stamped before what is
  // already written is placed at the last written time.
  void advanceTo(std::uint64_t ns);
  void drive(Line line, char level);
  // Room for `length` more characters in the buffer, writing it out first if
  // it is too full; the caller fills it and moves used_ on.
  char *reserve(std::size_t length);
  void writeBuffer();
  // False once the disk is so full that the pictures and the log need what is left.
  bool roomForMore() const;

  std::string folder_;
  OutputFile file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  // Each clock edge's time from the byte's start, for the clock last seen.
  std::uint32_t edgesClockHz_ = 0;
  std::uint64_t edgeOffsetsNs_[kClockEdgesPerByte + 1] = {};
  std::uint64_t nowNs_ = 0;
  bool nowWritten_ = true;
  char levels_[kLines];
};

}  // namespace emulator
