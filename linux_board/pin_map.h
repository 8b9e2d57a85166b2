// The board library's pin numbers as Broadcom GPIO numbers.
#pragma once

namespace linux_board {

// The board library numbers pins 0 to 31; -1 for a number that is not a GPIO
// on the 40-pin header.
int broadcomGpioOf(int wiringPiPin);

}  // namespace linux_board
