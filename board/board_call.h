// One board call as a recording board keeps it. The emulator and the tests'
// recording board keep the same record, so one reading of it serves both.
#pragma once

#include <cstdint>
#include <vector>

namespace board {

struct BoardCall {
  enum class Type {
    Setup,
    PinMode,
    PullUpDown,
    DigitalWrite,
    DigitalRead,
    SpiSetup,
    SpiTransfer,
    Delay,
    Millis
  };
  Type type;
  int pin = 0;                      // board-library pin, or SPI channel
  int value = 0;                    // level, mode, pull, speed, delay in ms; result for reads
  std::vector<std::uint8_t> bytes;  // SPI bytes sent
  std::uint64_t atNs = 0;           // board clock when the call was made
};

}  // namespace board
