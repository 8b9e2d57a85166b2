// What a recording of board calls sent the panel: framed bytes, and the
// commands with their parameters that they make. The emulator's record and the
// recording board's read the same.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "board_call.h"

namespace tests {

// One byte framed as the driver frames it: chip select high, low, data/command,
// a one-byte transfer on the panel's channel, chip select high.
struct FramedByte {
  bool isData;
  std::uint8_t value;
};
constexpr std::size_t kCallsPerFramedByte = 5;

// The framed byte whose calls start at calls[at], if they make one.
std::optional<FramedByte> framedByteAt(const std::vector<board::BoardCall> &calls, std::size_t at);

struct Transaction {
  std::uint8_t command;
  std::vector<std::uint8_t> parameters;

  bool operator==(const Transaction &other) const {
    return command == other.command && parameters == other.parameters;
  }
};

// "22 [F7]"; a long parameter list by its length and first bytes.
std::ostream &operator<<(std::ostream &out, const Transaction &transaction);

// Each command byte with the data bytes after it; calls that frame no byte are
// passed over.
std::vector<Transaction> transactionsOf(const std::vector<board::BoardCall> &calls);

}  // namespace tests
