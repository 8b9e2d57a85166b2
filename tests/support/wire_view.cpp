/*
 * Condenses a list of board calls into tokens, in call order. At each index a framed byte is tried
 * first, then a reset pulse, then a busy wait; a call that fits none is described by itself.
 */
#include "wire_view.h"

#include <cstdio>

#include "panel_wiring.h"
#include "transactions.h"

namespace tests {

namespace {

bool isWrite(const BoardCall &call, int pin, int level) {
  return call.type == BoardCall::Type::DigitalWrite && call.pin == pin && call.value == level;
}

bool isBusyWaitCall(const BoardCall &call) {
  return (call.type == BoardCall::Type::DigitalRead && call.pin == PIN_BUSY) ||
         call.type == BoardCall::Type::Millis;
}

}  // namespace

Tokens wireView(const std::vector<BoardCall> &calls) {
  Tokens tokens;
  std::size_t i = 0;
  while (i < calls.size()) {
    if (const std::optional<FramedByte> byte = framedByteAt(calls, i)) {
      char token[8];
      std::snprintf(token, sizeof token, "%c%02X", byte->isData ? 'D' : 'C', byte->value);
      tokens.push_back(token);
      i += kCallsPerFramedByte;
    } else if (i + 1 < calls.size() && isWrite(calls[i], PIN_RST, 0) &&
               isWrite(calls[i + 1], PIN_RST, 1)) {
      tokens.push_back("reset");
      i += 2;
    } else if (isBusyWaitCall(calls[i])) {
      // Clock, busy and clock reads in a row give one "busy"; clock reads alone give one
      // "millis()", however many there are.
      bool readBusy = false;
      for (; i < calls.size() && isBusyWaitCall(calls[i]); ++i) {
        readBusy = readBusy || calls[i].type == BoardCall::Type::DigitalRead;
      }
      tokens.push_back(readBusy ? "busy" : "millis()");
    } else {
      tokens.push_back(describe(calls[i]));
      ++i;
    }
  }
  return tokens;
}

}  // namespace tests
