#include "pin_map.h"

#include <array>

namespace linux_board {

namespace {

constexpr int kNotOnHeader = -1;

// Index: the board library's pin number. 17 to 20 were the first boards' extra
// header, which the 40-pin header does not have.
// clang-format off
constexpr std::array<int, 32> kBroadcomGpioOfWiringPiPin = {
    // 0 to 7
    17, 18, 27, 22, 23, 24, 25, 4,
    // 8 to 15
    2, 3, 8, 7, 10, 9, 11, 14,
    // 16 to 23
    15, kNotOnHeader, kNotOnHeader, kNotOnHeader, kNotOnHeader, 5, 6, 13,
    // 24 to 31
    19, 26, 12, 16, 20, 21, 0, 1,
};
// clang-format on

}  // namespace

int broadcomGpioOf(int wiringPiPin) {
  if (wiringPiPin < 0 || wiringPiPin >= static_cast<int>(kBroadcomGpioOfWiringPiPin.size())) {
    return kNotOnHeader;
  }
  return kBroadcomGpioOfWiringPiPin[static_cast<std::size_t>(wiringPiPin)];
}

}  // namespace linux_board
