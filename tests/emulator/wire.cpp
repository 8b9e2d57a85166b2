/*
 * Drives the emulated panel through wiringPi calls, framing each byte in its own chip-select
 * pulse. Commands and data share one framing helper and differ only in the level on the
 * data/command pin; the longer sequences are built from them. powerOnAndSetUp comes first, because
 * it powers the panel and sets the pin modes the other calls rely on.
 */
#include "wire.h"

#include "panel_emulator.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace wire {

namespace {
void framed(int dataCommandLevel, std::uint8_t value) {
  digitalWrite(kChipSelect, HIGH);
  digitalWrite(kChipSelect, LOW);
  digitalWrite(kDataCommand, dataCommandLevel);
  unsigned char byte = value;
  wiringPiSPIDataRW(0, &byte, 1);
  digitalWrite(kChipSelect, HIGH);
}
}  // namespace

void powerOnAndSetUp(const epdemu::Settings &settings, const epdemu::Faults &faults) {
  epdemu::panel().powerOn(settings, faults);
  wiringPiSetup();
  pinMode(kChipSelect, OUTPUT);
  pinMode(kReset, OUTPUT);
  pinMode(kDataCommand, OUTPUT);
  pinMode(kBusy, INPUT);
  pullUpDnControl(kBusy, PUD_DOWN);
  wiringPiSPISetup(0, 8000000);
}

void command(std::uint8_t code) { framed(LOW, code); }
void data(std::uint8_t value) { framed(HIGH, value); }

void command(std::uint8_t code, std::initializer_list<std::uint8_t> parameters) {
  command(code);
  for (std::uint8_t value : parameters) data(value);
}

void data(const std::vector<std::uint8_t> &bytes) {
  for (std::uint8_t value : bytes) data(value);
}

void resetPulse() {
  digitalWrite(kReset, LOW);
  digitalWrite(kReset, HIGH);
}

void addressFrameFromLine249() {
  command(0x11, {0x01});
  command(0x44, {0x00, 0x0F});
  command(0x45, {0xF9, 0x00, 0x00, 0x00});
  command(0x4E, {0x00});
  command(0x4F, {0xF9, 0x00});
}

std::uint64_t waitWhileBusy() {
  // Measured on the panel's own clock, so the result is emulated nanoseconds.
  const std::uint64_t start = epdemu::panel().nowNs();
  while (digitalRead(kBusy) == HIGH) {
  }
  return epdemu::panel().nowNs() - start;
}

std::uint64_t activate(std::uint8_t updateControl2) {
  command(0x22, {updateControl2});
  command(0x20);
  return waitWhileBusy();
}

}  // namespace wire
