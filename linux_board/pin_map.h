// The board library's pin numbers as Broadcom GPIO numbers.
#ifndef EPDLINUX_PIN_MAP_H
#define EPDLINUX_PIN_MAP_H

namespace epdlinux {

// The board library numbers pins 0 to 31; -1 for a number that is not a GPIO
// on the 40-pin header.
int broadcomGpioOf(int wiringPiPin);

}  // namespace epdlinux

#endif
