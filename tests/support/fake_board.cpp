/*
 * Stands in for the wiringPi functions: each one appends a call to a single shared board and
 * returns what the test has scripted there. Time is a counter that only delay and millis move, so
 * a test runs without real waiting. A test takes a fresh board first, sets its levels and clock
 * step, runs the driver and then reads the recorded calls.
 */
#include "fake_board.h"

#include <cstdio>

#include "panel_wiring.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace epd_test {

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
  // The stamp is board time in ns; the 64-bit factor widens the product, which would overflow 32
  // bits after about 4 seconds.
  b.calls.push_back({type, pin, value, std::move(bytes), b.nowMs * kNsPerMs});
  b.callTimes.push_back(std::chrono::steady_clock::now());
}

}  // namespace

// The board is reset in place, so references taken earlier stay valid but lose their recording and
// script.
FakeBoard &freshBoard() {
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
      // Two hex digits and the terminator, with one char to spare.
      char hex[4];
      for (std::size_t i = 0; i < call.bytes.size(); ++i) {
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

}  // namespace epd_test

using epd_test::BoardCall;

extern "C" {

int wiringPiSetup(void) {
  epd_test::record(BoardCall::Type::Setup);
  return epd_test::fakeBoard().setupResult;
}

void pinMode(int pin, int mode) { epd_test::record(BoardCall::Type::PinMode, pin, mode); }

void pullUpDnControl(int pin, int pud) { epd_test::record(BoardCall::Type::PullUpDown, pin, pud); }

void digitalWrite(int pin, int value) {
  epd_test::record(BoardCall::Type::DigitalWrite, pin, value);
}

int digitalRead(int pin) {
  epd_test::FakeBoard &b = epd_test::fakeBoard();
  int level = 0;
  // The first busy read passes 0 as its count. Other pins read low and do not advance it.
  if (pin == PIN_BUSY) level = b.busyLevel(b.busyReads++, b.nowMs);
  epd_test::record(BoardCall::Type::DigitalRead, pin, level);
  return level;
}

void delay(unsigned int howLong) {
  // Recorded before the clock moves, so the stamp is the start of the wait: delay(10) at 5 ms is
  // stamped 5 and leaves the clock at 15.
  epd_test::record(BoardCall::Type::Delay, 0, static_cast<int>(howLong));
  epd_test::fakeBoard().nowMs += howLong;
}

unsigned int millis(void) {
  epd_test::FakeBoard &b = epd_test::fakeBoard();
  // The clock moves before it is read: with a step of 1, the first call on a fresh board returns
  // 1.
  b.nowMs += b.msPerMillisCall;
  epd_test::record(BoardCall::Type::Millis, 0, static_cast<int>(b.nowMs));
  return b.nowMs;
}

int wiringPiSPISetup(int channel, int speed) {
  epd_test::record(BoardCall::Type::SpiSetup, channel, speed);
  return 0;
}

int wiringPiSPIDataRW(int channel, unsigned char *data, int len) {
  epd_test::record(BoardCall::Type::SpiTransfer, channel, len,
                   std::vector<std::uint8_t>(data, data + len));
  // The recording holds its own copy of the bytes sent, so the caller's buffer can now be
  // overwritten, as a full-duplex transfer does.
  for (int i = 0; i < len; ++i) data[i] = epd_test::kByteReceived;
  return len;
}

}  // extern "C"
