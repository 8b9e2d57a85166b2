/*
 * Stands in for the wiringPi library: the C functions at the end append their arguments to one
 * shared FakeBoard and answer from the values a test scripted there. Time is simulated, so delay
 * returns at once and moves the board's millisecond clock, which later calls are stamped with. A
 * test resets the board first, runs the driver, then reads the recorded calls, often through their
 * text form.
 */
#include "fake_board.h"

#include <cstdio>

#include "panel_wiring.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace tests {

namespace {

constexpr unsigned char kByteReceived = 0xA5;  // what a panel's data-out would give back

FakeBoard &theBoard() {
  static FakeBoard instance;
  return instance;
}

constexpr std::uint64_t kNsPerMs = 1000000;

void record(BoardCall::Type type, int pin = 0, int value = 0,
            std::vector<std::uint8_t> bytes = {}) {
  FakeBoard &b = theBoard();
  // The 64-bit constant widens the product, so the nanosecond stamp does not overflow the 32-bit
  // clock's range after about 4 seconds. Both vectors grow together, so one index finds a call and
  // its real time.
  b.calls.push_back({type, pin, value, std::move(bytes), b.nowMs * kNsPerMs});
  b.callTimes.push_back(std::chrono::steady_clock::now());
}

}  // namespace

FakeBoard &freshBoard() {
  // Assigns over the same object, so references taken earlier stay valid and see the defaults,
  // including an empty call list and the idle busy line.
  theBoard() = FakeBoard{};
  return theBoard();
}

FakeBoard &fakeBoard() { return theBoard(); }

std::string describe(const BoardCall &call) {
  auto named = [&call](const char *name) {
    return std::string(name) + "(" + std::to_string(call.pin) + "," + std::to_string(call.value) +
           ")";
  };
  switch (call.type) {
    case BoardCall::Type::Setup:
      return "setup()";
    case BoardCall::Type::PinMode:
      return named("pinMode");
    case BoardCall::Type::PullUpDown:
      return named("pull");
    case BoardCall::Type::DigitalWrite:
      return named("write");
    case BoardCall::Type::DigitalRead:
      return "read(" + std::to_string(call.pin) + ")->" + std::to_string(call.value);
    case BoardCall::Type::SpiSetup:
      return named("spiSetup");
    case BoardCall::Type::SpiTransfer: {
      std::string result = "spi(" + std::to_string(call.pin) + ",[";
      char hex[4];
      for (std::size_t i = 0; i < call.bytes.size(); ++i) {
        // Two hex digits and the terminator fit the four-byte buffer, since each value is one
        // byte.
        std::snprintf(hex, sizeof hex, "%02X", call.bytes[i]);
        result += (i ? "," : "") + std::string(hex);
      }
      return result + "])";
    }
    case BoardCall::Type::Delay:
      return "delay(" + std::to_string(call.value) + ")";
    case BoardCall::Type::Millis:
      return "millis()";
  }
  return "?";
}

}  // namespace tests

using tests::BoardCall;

extern "C" {

int wiringPiSetup(void) {
  tests::record(BoardCall::Type::Setup);
  return tests::fakeBoard().setupResult;
}

void pinMode(int pin, int mode) { tests::record(BoardCall::Type::PinMode, pin, mode); }

void pullUpDnControl(int pin, int pud) { tests::record(BoardCall::Type::PullUpDown, pin, pud); }

void digitalWrite(int pin, int value) { tests::record(BoardCall::Type::DigitalWrite, pin, value); }

int digitalRead(int pin) {
  tests::FakeBoard &b = tests::fakeBoard();
  int level = 0;
  // The script gets the count before this read, so the first busy read passes 0. Other pins read 0
  // and leave the count alone.
  if (pin == PIN_BUSY) level = b.busyLevel(b.busyReads++, b.nowMs);
  tests::record(BoardCall::Type::DigitalRead, pin, level);
  return level;
}

void delay(unsigned int howLong) {
  // Recorded before the clock moves, so the stamp is the moment the delay began.
  tests::record(BoardCall::Type::Delay, 0, static_cast<int>(howLong));
  tests::fakeBoard().nowMs += howLong;
}

unsigned int millis(void) {
  tests::FakeBoard &b = tests::fakeBoard();
  // Here the clock moves first: at 10 ms with a step of 5, the call returns 15 and is stamped 15
  // ms. With the default step of 0, a loop that only polls millis sees no time pass.
  b.nowMs += b.msPerMillisCall;
  tests::record(BoardCall::Type::Millis, 0, static_cast<int>(b.nowMs));
  return b.nowMs;
}

int wiringPiSPISetup(int channel, int speed) {
  tests::record(BoardCall::Type::SpiSetup, channel, speed);
  return 0;
}

int wiringPiSPIDataRW(int channel, unsigned char *data, int len) {
  // The sent bytes are copied before the loop below overwrites them, because the transfer returns
  // its received bytes in the same buffer.
  tests::record(BoardCall::Type::SpiTransfer, channel, len,
                std::vector<std::uint8_t>(data, data + len));
  for (int i = 0; i < len; ++i) data[i] = tests::kByteReceived;
  return len;
}

}  // extern "C"
