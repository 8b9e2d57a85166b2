/*
 * Sends commands and data to the emulated panel through the shared board framing, and waits on its
 * busy line in virtual time. A test powers on first, then addresses memory, writes bytes and
 * activates a refresh.
 */
#include "panel_driving.h"

#include "board_framing.h"
#include "panel_emulator.h"
#include "wiringPi.h"

namespace tests {

void powerOnAndSetUp(const emulator::Settings &settings, const emulator::Faults &faults) {
  emulator::panel().powerOn(settings, faults);
  support::board_framing::setUpBoard();
}

void command(std::uint8_t code) { support::board_framing::framedByte(false, code); }
void data(std::uint8_t value) { support::board_framing::framedByte(true, value); }

void command(std::uint8_t code, std::initializer_list<std::uint8_t> parameters) {
  support::board_framing::command(code, parameters);
}

void dataBytes(const std::vector<std::uint8_t> &bytes) {
  for (std::uint8_t value : bytes) data(value);
}

void resetPulse() {
  digitalWrite(PIN_RST, LOW);
  digitalWrite(PIN_RST, HIGH);
}

void addressFrameFromLine249() {
  command(0x11, {0x01});
  command(0x44, {0x00, 0x0F});
  // The window's X bounds are byte columns, 0 to 15, while lines take two bytes, low first: 0xF9,
  // 0x00 is 249.
  command(0x45, {0xF9, 0x00, 0x00, 0x00});
  command(0x4E, {0x00});
  command(0x4F, {0xF9, 0x00});
}

std::uint64_t waitWhileBusy() {
  const std::uint64_t start = emulator::panel().nowNs();
  // The loop has no timeout of its own: it ends when the busy line reads low.
  while (digitalRead(PIN_BUSY) == HIGH) {
  }
  return emulator::panel().nowNs() - start;
}

std::uint64_t activate(std::uint8_t updateControl2) {
  command(0x22, {updateControl2});
  command(0x20);
  return waitWhileBusy();
}

}  // namespace tests
