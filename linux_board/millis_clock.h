// The clock behind millis(): milliseconds on the monotonic clock since the
// last wiringPiSetup (or since the process started, before one).
#pragma once

#include <cstdint>

namespace linux_board {

void restartMillisClock();

// Nanoseconds since the clock last restarted.
std::int64_t millisClockNs();

// Nanoseconds on the monotonic clock.
std::int64_t monotonicNs();

// Sleeps for that many nanoseconds; a signal may cut the sleep short.
void sleepNs(std::int64_t ns);

// Sleeps until the monotonic clock reads wakeNs; a signal does not stretch or
// cut the sleep.
void sleepUntilNs(std::int64_t wakeNs);

}  // namespace linux_board
