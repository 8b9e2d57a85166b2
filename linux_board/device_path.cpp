/*
 * Each path is the environment variable's value when that is set and not empty, else a default
 * built from the channel number or found by searching the GPIO chips.
 */
#include "device_path.h"

#include <cstdlib>

#include "gpio_chip_search.h"

namespace linux_board {

namespace {
constexpr char kSpiDeviceVariable[] = "EPD_SPI_DEVICE";
constexpr char kSpiDevicePathStem[] = "/dev/spidev0.";
constexpr char kGpioChipVariable[] = "EPD_GPIO_CHIP";
}  // namespace

std::string devicePath(const char *environmentVariable, const std::string &usual) {
  const char *chosen = std::getenv(environmentVariable);
  return chosen != nullptr && *chosen != '\0' ? chosen : usual;
}

std::string spiDevicePath(int channel) {
  // Channel 1 gives /dev/spidev0.1; an override replaces the whole path, whatever the channel.
  return devicePath(kSpiDeviceVariable, kSpiDevicePathStem + std::to_string(channel));
}

std::string gpioChipPath() {
  const std::string chosen = devicePath(kGpioChipVariable, "");
  return chosen.empty() ? findHeaderGpioChip() : chosen;
}

}  // namespace linux_board
