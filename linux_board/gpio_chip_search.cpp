/*
 * Finds the header's GPIO chip by label rather than by number. listChips opens each gpiochip entry
 * under /dev just long enough to read its label, and pickHeaderGpioChip takes the first entry with
 * a known label. The choice is apart from the scan, so it can run on any list.
 */
#include "gpio_chip_search.h"

#include <dirent.h>

#include <array>
#include <string_view>

#include "gpio_chip.h"

namespace linux_board {

namespace {

constexpr char kDeviceDir[] = "/dev";
constexpr std::string_view kChipNamePrefix = "gpiochip";
constexpr char kFallbackChip[] = "/dev/gpiochip0";

// Pi 1 to 3, Pi 4, and the Pi 5's I/O controller (its SoC's own chips do not
// reach the header).
constexpr std::array<std::string_view, 3> kHeaderControllerLabels = {
    "pinctrl-bcm2835", "pinctrl-bcm2711", "pinctrl-rp1"};

bool isHeaderController(const std::string &label) {
  for (std::string_view known : kHeaderControllerLabels) {
    if (label == known) return true;
  }
  return false;
}

std::vector<GpioChipEntry> listChips() {
  std::vector<GpioChipEntry> chips;
  DIR *dir = ::opendir(kDeviceDir);
  // An unreadable directory gives an empty list, which ends in the fallback path.
  if (dir == nullptr) return chips;
  while (const dirent *entry = ::readdir(dir)) {
    if (std::string_view(entry->d_name).substr(0, kChipNamePrefix.size()) != kChipNamePrefix) {
      continue;
    }
    const std::string path = std::string(kDeviceDir) + "/" + entry->d_name;
    GpioChip chip;
    // open returns a failure or nothing, so the negation means it succeeded; a chip that cannot be
    // opened is left out without a report.
    if (!chip.open(path, {})) chips.push_back({path, chip.label()});
  }
  ::closedir(dir);
  return chips;
}

}  // namespace

std::string pickHeaderGpioChip(const std::vector<GpioChipEntry> &chips) {
  for (const GpioChipEntry &chip : chips) {
    if (isHeaderController(chip.label)) return chip.path;
  }
  return kFallbackChip;
}

std::string findHeaderGpioChip() { return pickHeaderGpioChip(listChips()); }

}  // namespace linux_board
