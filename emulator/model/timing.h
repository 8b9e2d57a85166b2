// What each board call and controller operation costs in virtual time. The
// board-call figures are of the order a Raspberry Pi takes; the controller's
// waits are of the order the controller documents (see docs/emulator-model.md).
#pragma once

#include <cstdint>

namespace emulator::timing {

constexpr std::uint64_t kNsPerMs = 1'000'000;
constexpr std::uint64_t kNsPerSecond = 1000 * kNsPerMs;

// A busy read in a tight loop stands for the loop's reads over at most this
// long, so a time-out based on millis() still advances through a busy line
// that never drops.
constexpr std::uint64_t kLongestBusyReadNs = kNsPerMs;

// 0x46 and 0x47: no figure for this controller; a larger sibling's firmware
// waits 15 ms after each, which is taken as the time.
constexpr std::uint64_t kAutoFillBusyNs = 15 * kNsPerMs;

constexpr std::uint32_t kDefaultSpiClockHz = 8'000'000;

// Eight bits at the clock, rounded up to whole nanoseconds.
constexpr std::uint64_t spiByteNs(std::uint32_t clockHz) {
  return (8 * kNsPerSecond + clockHz - 1) / clockHz;
}

}  // namespace emulator::timing
