/*
 * Checks which chip path pickHeaderGpioChip returns for the chip lists of several boards. Each row
 * pairs a list of paths and labels with one expected path, and the rows vary listing order, chip
 * numbers and labels so that neither position nor number alone can give the answer.
 */
#include "gpio_chip_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SearchRow {
  const char *board;
  std::vector<linux_board::GpioChipEntry> chips;
  // With no label that fits, or with an empty list, this is /dev/gpiochip0, even though "another
  // board" lists only /dev/gpiochip3.
  std::string expected;
};

TEST(GpioChipSearch, PicksTheChipThatDrivesTheHeader) {
  const SearchRow rows[] = {
      {"Pi 3",
       {{"/dev/gpiochip1", "raspberrypi-exp-gpio"}, {"/dev/gpiochip0", "pinctrl-bcm2835"}},
       "/dev/gpiochip0"},
      {"Pi 4",
       {{"/dev/gpiochip0", "pinctrl-bcm2711"}, {"/dev/gpiochip1", "raspberrypi-exp-gpio"}},
       "/dev/gpiochip0"},
      {"Pi 5, older kernel",
       {{"/dev/gpiochip0", "gpio-brcmstb@107d508500"},
        {"/dev/gpiochip1", "gpio-brcmstb@107d508520"},
        {"/dev/gpiochip2", "gpio-brcmstb@107d517c00"},
        {"/dev/gpiochip3", "gpio-brcmstb@107d517c20"},
        {"/dev/gpiochip4", "pinctrl-rp1"}},
       "/dev/gpiochip4"},
      {"Pi 5, its SoC's pin controller listed too",
       {{"/dev/gpiochip10", "pinctrl-bcm2712"}, {"/dev/gpiochip0", "pinctrl-rp1"}},
       "/dev/gpiochip0"},
      {"another board", {{"/dev/gpiochip3", "INT34C5:00"}}, "/dev/gpiochip0"},
      {"no chips", {}, "/dev/gpiochip0"},
  };
  for (const SearchRow &row : rows) {
    EXPECT_EQ(linux_board::pickHeaderGpioChip(row.chips), row.expected) << row.board;
  }
}

}  // namespace
