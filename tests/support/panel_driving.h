// Drives the emulated panel through the board calls the way a driver frames
// its bytes: chip select high, low, data/command, one-byte transfer, chip
// select high.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "emulator_types.h"
#include "panel_terms.h"
#include "panel_wiring.h"

namespace tests {

// A fresh panel (instant pacing, no files, link kernel-cs unless the settings
// say otherwise) with the board set up as a driver does it: pins, pull-down
// and SPI channel 0 at 8 MHz.
void powerOnAndSetUp(const emulator::Settings &settings = {}, const emulator::Faults &faults = {});

void command(std::uint8_t code);
void data(std::uint8_t value);
void command(std::uint8_t code, std::initializer_list<std::uint8_t> parameters);
void dataBytes(const std::vector<std::uint8_t> &bytes);
void resetPulse();
// Entry mode, window and counters of the full initialisation: X increasing
// first from byte 0, lines decreasing from 249.
void addressFrameFromLine249();
// Polls busy like a driver; returns the virtual time it took, in ns.
std::uint64_t waitWhileBusy();
// 0x22 with the value, 0x20, and the wait; returns how long busy was high.
std::uint64_t activate(std::uint8_t updateControl2);

}  // namespace tests
