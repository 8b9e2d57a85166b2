// Device paths that the environment may override, for tests and unusual boards.
#pragma once

#include <string>

namespace linux_board {

// The variable's value when it is set and not empty, else the usual path.
std::string devicePath(const char *environmentVariable, const std::string &usual);

// The SPI device of a channel, and the GPIO chip of the header's lines, as
// the calls open them (EPD_SPI_DEVICE and EPD_GPIO_CHIP name others).
std::string spiDevicePath(int channel);
std::string gpioChipPath();

}  // namespace linux_board
