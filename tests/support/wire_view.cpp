#include "wire_view.h"

#include <cstdio>
#include <sstream>

#include "panel_wiring.h"
#include "transactions.h"

namespace fake {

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

Tokens golden(const std::string &text, const std::uint8_t *frame, std::size_t frameBytes) {
  Tokens tokens;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (word == "frame") {
      char token[8];
      for (std::size_t i = 0; i < frameBytes; ++i) {
        std::snprintf(token, sizeof token, "D%02X", frame[i]);
        tokens.push_back(token);
      }
      continue;
    }
    const std::size_t star = word.find('*');
    const int repeat = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
    tokens.insert(tokens.end(), repeat, word.substr(0, star));
  }
  return tokens;
}

testing::AssertionResult sameStream(const Tokens &actual, const Tokens &expected) {
  auto around = [](const Tokens &tokens, std::size_t at) {
    std::string text;
    const std::size_t from = at < 4 ? 0 : at - 4;
    for (std::size_t i = from; i < tokens.size() && i < at + 6; ++i) {
      text += (i == at ? "[" : "") + tokens[i] + (i == at ? "] " : " ");
    }
    return text;
  };
  std::size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  if (i == actual.size() && i == expected.size()) return testing::AssertionSuccess();
  if (i == expected.size()) {
    return testing::AssertionFailure() << "left over after the " << expected.size()
                                       << " expected tokens: " << around(actual, i);
  }
  if (i == actual.size()) {
    return testing::AssertionFailure() << "stream stops after " << actual.size()
                                       << " tokens; expected next: " << around(expected, i);
  }
  return testing::AssertionFailure()
         << "token " << i << " differs\n  actual:   " << around(actual, i)
         << "\n  expected: " << around(expected, i);
}

}  // namespace fake
