/*
 * Reads and sleeps on the monotonic clock, which setting the wall clock does not move; millis time
 * is that clock less one stored epoch, which a restart moves to now.
 */
#include "millis_clock.h"

#include <time.h>

#include <cerrno>

namespace linux_board {

namespace {

constexpr std::int64_t kNsPerSecond = 1000000000;

// Splits 1500000000 ns into 1 s and 500000000 ns. ns must not be negative, since the sleep calls
// refuse negative fields.
timespec timespecOf(std::int64_t ns) {
  return timespec{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
}

std::int64_t &millisEpochNs() {
  static std::int64_t epochNs = monotonicNs();
  return epochNs;
}

}  // namespace

std::int64_t monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void sleepNs(std::int64_t ns) {
  const timespec pause = timespecOf(ns);
  ::nanosleep(&pause, nullptr);
}

void sleepUntilNs(std::int64_t wakeNs) {
  const timespec wake = timespecOf(wakeNs);
  // An absolute deadline: a signal that interrupts the sleep does not stretch it.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
  }
}

void restartMillisClock() { millisEpochNs() = monotonicNs(); }

std::int64_t millisClockNs() { return monotonicNs() - millisEpochNs(); }

}  // namespace linux_board
