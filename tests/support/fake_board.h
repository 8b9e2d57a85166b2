// A board that records every call the driver makes, in order, with a busy line
// and a millisecond clock that a test scripts.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board_call.h"

namespace tests {

using BoardCall = ::board::BoardCall;

struct FakeBoard {
  std::vector<BoardCall> calls;
  // When each call was made, in real time: the driver's spin waits take real
  // time between two calls and no board time.
  std::vector<std::chrono::steady_clock::time_point> callTimes;
  int setupResult = 0;
  // Level of the busy line at each read, given how many busy reads came before
  // and the board clock. Idle by default, like an unplugged panel.
  std::function<int(int readsBefore, unsigned int nowMs)> busyLevel = [](int, unsigned int) {
    return 0;
  };
  unsigned int nowMs = 0;
  unsigned int msPerMillisCall = 0;  // how far the clock moves each time it is read
  int busyReads = 0;
};

// The one board behind the board calls, returned to its defaults.
FakeBoard &freshBoard();
FakeBoard &fakeBoard();

// "write(10,1)", "spi(0,[12])", "read(5)->0", ...: one call as a test reads it,
// without spaces so that it is one token of a golden text. The emulator's
// record reads the same.
std::string describe(const BoardCall &call);

}  // namespace tests
