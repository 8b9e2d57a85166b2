// Finding the chip that drives the 40-pin header: gpiochip0 on the first four
// board generations, but a Pi 5 may list its I/O controller's chip later.
#pragma once

#include <string>
#include <vector>

namespace linux_board {

struct GpioChipEntry {
  std::string path;
  std::string label;
};

// The chip whose label names a Pi's header GPIO controller, else /dev/gpiochip0.
std::string pickHeaderGpioChip(const std::vector<GpioChipEntry> &chips);

// Reads the labels of the chips under /dev and picks one as above.
std::string findHeaderGpioChip();

}  // namespace linux_board
