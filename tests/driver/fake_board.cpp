/*
 * Defines the wiringPi functions the driver calls, so that it runs without hardware and leaves a
 * record. Each function appends its arguments and the fake time to one shared Board. A test calls
 * freshBoard(), runs the driver, then reads the calls or turns them into text with describe(). The
 * clock moves only in delay() and millis(), so no real time is spent waiting.
 */
#include "fake_board.h"

#include <cstdio>

#include "panel_wiring.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace fake {

namespace {

constexpr unsigned char kByteReceived = 0xA5;  // what a panel's data-out would give back

Board &theBoard() {
  static Board instance;
  return instance;
}

// Stamps the call with the clock as it stands, so a caller decides by its order of steps whether
// the time is from before or after its own advance.
void record(BoardCall::Kind kind, int pin = 0, int value = 0,
            std::vector<std::uint8_t> bytes = {}) {
  Board &b = theBoard();
  b.calls.push_back({kind, pin, value, std::move(bytes), b.nowMs});
}

}  // namespace

Board &freshBoard() {
  // Resets the one instance in place: references obtained earlier stay valid and see the new
  // state.
  theBoard() = Board{};
  return theBoard();
}

Board &board() { return theBoard(); }

std::string describe(const BoardCall &call) {
  auto named = [&call](const char *name) {
    return std::string(name) + "(" + std::to_string(call.pin) + "," + std::to_string(call.value) +
           ")";
  };
  switch (call.kind) {
    case BoardCall::Kind::Setup:
      return "setup()";
    case BoardCall::Kind::PinMode:
      return named("pinMode");
    case BoardCall::Kind::PullUpDown:
      return named("pull");
    case BoardCall::Kind::Write:
      return named("write");
    case BoardCall::Kind::Read:
      return "read(" + std::to_string(call.pin) + ")->" + std::to_string(call.value);
    case BoardCall::Kind::SpiSetup:
      return named("spiSetup");
    case BoardCall::Kind::SpiTransfer: {
      // Channel 0 with the bytes 0x12 and 0x0F becomes "spi(0,[12,0F])"; the pin field holds the
      // channel.
      std::string result = "spi(" + std::to_string(call.pin) + ",[";
      char hex[4];
      for (std::size_t i = 0; i < call.bytes.size(); ++i) {
        std::snprintf(hex, sizeof hex, "%02X", call.bytes[i]);
        result += (i ? "," : "") + std::string(hex);
      }
      return result + "])";
    }
    case BoardCall::Kind::Delay:
      return "delay(" + std::to_string(call.value) + ")";
    case BoardCall::Kind::Millis:
      return "millis()";
  }
  return "?";
}

}  // namespace fake

using fake::BoardCall;

extern "C" {

int wiringPiSetup(void) {
  fake::record(BoardCall::Kind::Setup);
  return fake::board().setupResult;
}

void pinMode(int pin, int mode) { fake::record(BoardCall::Kind::PinMode, pin, mode); }

void pullUpDnControl(int pin, int pud) { fake::record(BoardCall::Kind::PullUpDown, pin, pud); }

void digitalWrite(int pin, int value) { fake::record(BoardCall::Kind::Write, pin, value); }

int digitalRead(int pin) {
  fake::Board &b = fake::board();
  int level = 0;
  // The level is chosen from the number of earlier busy reads and the current time, so a test can
  // script the line by either. Other pins read 0 and do not advance the count.
  if (pin == PIN_BUSY) level = b.busyLevel(b.busyReads++, b.nowMs);
  fake::record(BoardCall::Kind::Read, pin, level);
  return level;
}

void delay(unsigned int howLong) {
  // Recorded before the clock moves, so the entry carries the time at which the pause began.
  fake::record(BoardCall::Kind::Delay, 0, static_cast<int>(howLong));
  fake::board().nowMs += howLong;
}

unsigned int millis(void) {
  fake::Board &b = fake::board();
  // Advances first, so the recorded value is the one returned. A step above zero lets a loop that
  // only polls millis() reach its timeout.
  b.nowMs += b.msPerMillisCall;
  fake::record(BoardCall::Kind::Millis, 0, static_cast<int>(b.nowMs));
  return b.nowMs;
}

int wiringPiSPISetup(int channel, int speed) {
  fake::record(BoardCall::Kind::SpiSetup, channel, speed);
  return 0;
}

int wiringPiSPIDataRW(int channel, unsigned char *data, int len) {
  // The bytes sent are copied before the loop below overwrites them, because the transfer returns
  // its input in the same buffer.
  fake::record(BoardCall::Kind::SpiTransfer, channel, len,
               std::vector<std::uint8_t>(data, data + len));
  for (int i = 0; i < len; ++i) data[i] = fake::kByteReceived;
  return len;
}

}  // extern "C"
