/*
 * Rebuilds panel transactions from a flat list of board calls. framedByteAt tests for one framed
 * byte at a given index, and transactionsOf walks the list with it, keeping the transaction last
 * opened as the place for data bytes.
 */
#include "transactions.h"

#include <cstdio>

#include "panel_wiring.h"

namespace tests {

namespace {
constexpr std::size_t kParametersShown = 8;

std::string hex(std::uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}
}  // namespace

std::ostream &operator<<(std::ostream &out, const Transaction &transaction) {
  out << hex(transaction.command) << " [";
  const std::vector<std::uint8_t> &p = transaction.parameters;
  // Nine parameters print as their count, "9 bytes:", then the first eight in hex and " ...]";
  // eight or fewer print in full.
  if (p.size() > kParametersShown) out << p.size() << " bytes:";
  for (std::size_t i = 0; i < p.size() && i < kParametersShown; ++i) {
    out << (i ? " " : "") << hex(p[i]);
  }
  return out << (p.size() > kParametersShown ? " ...]" : "]");
}

std::optional<FramedByte> framedByteAt(const std::vector<board::BoardCall> &calls, std::size_t at) {
  using Type = board::BoardCall::Type;
  auto isWrite = [&calls](std::size_t i, int pin, int level) {
    return calls[i].type == Type::DigitalWrite && calls[i].pin == pin && calls[i].value == level;
  };
  // Checked before any indexing: in a list of five calls only index 0 leaves room for a frame.
  if (at + kCallsPerFramedByte > calls.size()) return std::nullopt;
  const board::BoardCall &dataCommand = calls[at + 2];
  const board::BoardCall &transfer = calls[at + 3];
  // The data/command level is not tested here, since either level makes a valid frame; it becomes
  // isData below.
  const bool framed = isWrite(at, PIN_CS, 1) && isWrite(at + 1, PIN_CS, 0) &&
                      dataCommand.type == Type::DigitalWrite && dataCommand.pin == PIN_DC &&
                      transfer.type == Type::SpiTransfer && transfer.pin == EPD_SPI_CHANNEL &&
                      transfer.value == 1 && transfer.bytes.size() == 1 &&
                      isWrite(at + 4, PIN_CS, 1);
  if (!framed) return std::nullopt;
  return FramedByte{dataCommand.value != 0, transfer.bytes[0]};
}

std::vector<Transaction> transactionsOf(const std::vector<board::BoardCall> &calls) {
  std::vector<Transaction> transactions;
  std::size_t i = 0;
  while (i < calls.size()) {
    const std::optional<FramedByte> byte = framedByteAt(calls, i);
    if (!byte) {
      ++i;
      continue;
    }
    // A command byte opens a new transaction. Data seen before the first command has none to join
    // and is dropped.
    if (!byte->isData) {
      transactions.push_back({byte->value, {}});
    } else if (!transactions.empty()) {
      transactions.back().parameters.push_back(byte->value);
    }
    // This uses up the closing chip select high too, so the next frame must bring its own opening
    // high.
    i += kCallsPerFramedByte;
  }
  return transactions;
}

}  // namespace tests
