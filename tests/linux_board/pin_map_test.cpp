#include "pin_map.h"

#include <gtest/gtest.h>

namespace {

struct PinRow {
  int wiringPi;
  int broadcom;  // -1: not a GPIO on the 40-pin header
};

// The board library's published numbering for the 40-pin header.
constexpr PinRow kPins[] = {
    {0, 17},  {1, 18},  {2, 27},  {3, 22},  {4, 23}, {5, 24},  {6, 25},  {7, 4},   {8, 2},
    {9, 3},   {10, 8},  {11, 7},  {12, 10}, {13, 9}, {14, 11}, {15, 14}, {16, 15}, {17, -1},
    {18, -1}, {19, -1}, {20, -1}, {21, 5},  {22, 6}, {23, 13}, {24, 19}, {25, 26}, {26, 12},
    {27, 16}, {28, 20}, {29, 21}, {30, 0},  {31, 1}, {-1, -1}, {32, -1}, {64, -1},
};

TEST(PinMap, TranslatesTheBoardLibraryNumberingToBroadcomGpios) {
  for (const PinRow &row : kPins) {
    EXPECT_EQ(linux_board::broadcomGpioOf(row.wiringPi), row.broadcom)
        << "wiringPi pin " << row.wiringPi;
  }
}

}  // namespace
