// The clock behind millis(): milliseconds on the monotonic clock since the
// last wiringPiSetup (or since the process started, before one).
#ifndef EPDLINUX_MILLIS_CLOCK_H
#define EPDLINUX_MILLIS_CLOCK_H

namespace epdlinux {

void restartMillisClock();

}  // namespace epdlinux

#endif
