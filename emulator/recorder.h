// What the emulator's outputs (trace, protocol log, pictures) are told, in
// virtual time, as the model sees it happen.
#ifndef EPDEMU_RECORDER_H
#define EPDEMU_RECORDER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "emulator_types.h"

namespace epdemu {

class Recorder {
 public:
  virtual ~Recorder() = default;
  // A level driven on chip select, data/command, reset or busy.
  virtual void lineChanged(std::uint64_t atNs, Line line, bool high) = 0;
  // One byte clocked out (mode 0, most significant bit first) from startNs.
  virtual void spiByte(std::uint64_t startNs, std::uint8_t dataOut, std::uint32_t clockHz) = 0;
  virtual void logLine(const LogLine &line) = 0;
  virtual void warning(const Warning &warning) = 0;
  virtual void refreshed(const RefreshRecord &refresh) = 0;
  virtual void flush() = 0;
};

// The outputs that the settings ask for; none when settings.outputDir is empty.
std::vector<std::unique_ptr<Recorder>> makeRecorders(const Settings &settings);

}  // namespace epdemu

#endif
