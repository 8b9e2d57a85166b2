// The board library's millisecond wait and clock, on CLOCK_MONOTONIC so that
// neither jumps when the wall clock is set.
#include <time.h>

#include <cerrno>
#include <cstdint>

#include "millis_clock.h"
#include "transfer_queue.h"
#include "wiringPi.h"

namespace {

constexpr std::int64_t kNsPerMs = 1000000;
constexpr std::int64_t kNsPerSecond = 1000000000;

timespec timespecOf(std::int64_t ns) {
  return timespec{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
}

std::int64_t &millisEpochNs() {
  static std::int64_t epochNs = epdlinux::monotonicNs();
  return epochNs;
}

}  // namespace

std::int64_t epdlinux::monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void epdlinux::sleepNs(std::int64_t ns) {
  const timespec pause = timespecOf(ns);
  ::nanosleep(&pause, nullptr);
}

void epdlinux::restartMillisClock() { millisEpochNs() = monotonicNs(); }

extern "C" void delay(unsigned int howLong) {
  epdlinux::settleQueuedTransfers();
  const std::int64_t wakeNs =
      epdlinux::monotonicNs() + static_cast<std::int64_t>(howLong) * kNsPerMs;
  const timespec wake = timespecOf(wakeNs);
  // An absolute deadline: a signal that interrupts the sleep does not stretch it.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
  }
}

extern "C" unsigned int millis(void) {
  epdlinux::settleQueuedTransfers();
  // Wraps after about 49 days, as the board library's does.
  return static_cast<unsigned int>((epdlinux::monotonicNs() - millisEpochNs()) / kNsPerMs);
}
