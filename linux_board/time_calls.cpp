// The board library's millisecond wait and clock, on CLOCK_MONOTONIC so that
// neither jumps when the wall clock is set.
#include <cstdint>

#include "millis_clock.h"
#include "transfer_queue.h"
#include "wiringPi.h"

namespace {

constexpr std::int64_t kNsPerMs = 1000000;

}  // namespace

extern "C" void delay(unsigned int howLong) {
  linux_board::settleQueuedTransfers();
  linux_board::sleepUntilNs(linux_board::monotonicNs() +
                            static_cast<std::int64_t>(howLong) * kNsPerMs);
}

extern "C" unsigned int millis(void) {
  linux_board::settleQueuedTransfers();
  // Wraps after about 49 days, as the board library's does.
  return static_cast<unsigned int>(linux_board::millisClockNs() / kNsPerMs);
}
