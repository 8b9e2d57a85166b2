// The panel's lines driven through the board calls as the driver drives them,
// for the tests, benchmarks and fuzz target that talk to a panel without it.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace support::board_framing {

// Board set-up as the driver does it: pins, the busy pull-down, the SPI channel.
void setUpBoard();

// One byte in its own chip-select frame: chip select high, low, data/command,
// a one-byte transfer, chip select high.
void framedByte(bool isData, std::uint8_t value);

inline void command(std::uint8_t code, std::initializer_list<std::uint8_t> parameters = {}) {
  framedByte(false, code);
  for (std::uint8_t value : parameters) framedByte(true, value);
}

}  // namespace support::board_framing
