/*
 * Turns a list of recorded board calls into short text tokens that can be compared with a written
 * sequence. One pass walks the list: at each position it tries a framed byte, then a reset pulse,
 * then a run of busy-wait calls, and hands a call that fits none of these to describe(). Every
 * branch moves past at least one call, so the walk ends and no call goes without a token.
 */
#include "wire_view.h"

#include <cstdio>

#include "panel_wiring.h"

namespace fake {

namespace {

bool isWrite(const BoardCall &call, int pin, int level) {
  return call.kind == BoardCall::Kind::Write && call.pin == pin && call.value == level;
}

bool isBusyWaitCall(const BoardCall &call) {
  return (call.kind == BoardCall::Kind::Read && call.pin == PIN_BUSY) ||
         call.kind == BoardCall::Kind::Millis;
}

// The five calls of one framed byte starting at calls[i], or an empty string.
std::string framedByte(const std::vector<BoardCall> &calls, std::size_t i) {
  if (i + 5 > calls.size()) return {};
  const BoardCall &dataCommand = calls[i + 2];
  const BoardCall &transfer = calls[i + 3];
  const bool framed = isWrite(calls[i], PIN_CS, 1) && isWrite(calls[i + 1], PIN_CS, 0) &&
                      dataCommand.kind == BoardCall::Kind::Write && dataCommand.pin == PIN_DC &&
                      transfer.kind == BoardCall::Kind::SpiTransfer &&
                      transfer.pin == EPD_SPI_CHANNEL && transfer.value == 1 &&
                      transfer.bytes.size() == 1 && isWrite(calls[i + 4], PIN_CS, 1);
  if (!framed) return {};
  char token[8];
  // 0x24 sent with DC low becomes C24, 0xF7 with DC high becomes DF7.
  std::snprintf(token, sizeof token, "%c%02X", dataCommand.value ? 'D' : 'C', transfer.bytes[0]);
  return token;
}

}  // namespace

Tokens wireView(const std::vector<BoardCall> &calls) {
  Tokens tokens;
  std::size_t i = 0;
  while (i < calls.size()) {
    const std::string byte = framedByte(calls, i);
    if (!byte.empty()) {
      tokens.push_back(byte);
      i += 5;
    } else if (i + 1 < calls.size() && isWrite(calls[i], PIN_RST, 0) &&
               isWrite(calls[i + 1], PIN_RST, 1)) {
      tokens.push_back("reset");
      i += 2;
    } else if (isBusyWaitCall(calls[i])) {
      bool readBusy = false;
      // The whole run gives one token, so the number of polls in a wait does not change the view.
      for (; i < calls.size() && isBusyWaitCall(calls[i]); ++i) {
        readBusy = readBusy || calls[i].kind == BoardCall::Kind::Read;
      }
      tokens.push_back(readBusy ? "busy" : "millis()");
    } else {
      tokens.push_back(describe(calls[i]));
      ++i;
    }
  }
  return tokens;
}

}  // namespace fake
