// The board library's GPIO calls on the kernel's GPIO character device. Pins
// arrive in the board library's numbering; every failure is reported once per
// pin and the call then does nothing, as a missing line on real hardware would.
#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "device_path.h"
#include "gpio_chip.h"
#include "gpio_chip_search.h"
#include "millis_clock.h"
#include "pin_map.h"
#include "report.h"
#include "wiringPi.h"

namespace {

using epdlinux::describe;
using epdlinux::GpioChip;
using epdlinux::LineBias;
using epdlinux::LineDirection;
using epdlinux::LineSettings;
using epdlinux::report;

constexpr char kChipVariable[] = "EPD_GPIO_CHIP";
constexpr std::size_t kWiringPiPins = 32;
// SPI0's chip-select lines, which the kernel's SPI driver claims.
constexpr int kSpi0ChipSelect0Gpio = 8;
constexpr int kSpi0ChipSelect1Gpio = 7;

struct Pin {
  bool configured = false;
  // The kernel's SPI driver holds the line and frames each transfer with it.
  bool leftToKernel = false;
  LineSettings settings;
};

struct Gpio {
  std::string chipPath;
  GpioChip chip;
  bool noChipReported = false;
  std::set<int> reportedPins;
  std::array<Pin, kWiringPiPins> pins;
};

Gpio &gpio() {
  static Gpio state;
  return state;
}

std::string pinName(int pin) {
  const int broadcom = epdlinux::broadcomGpioOf(pin);
  std::string name = "wiringPi pin " + std::to_string(pin);
  if (broadcom >= 0) name += " (GPIO " + std::to_string(broadcom) + ")";
  return name;
}

void reportPinOnce(int pin, const std::string &what) {
  if (gpio().reportedPins.insert(pin).second) report(pinName(pin) + ": " + what);
}

bool chipReady() {
  Gpio &state = gpio();
  if (state.chip.isOpen()) return true;
  if (!state.noChipReported) {
    report("pin calls do nothing: wiringPiSetup has not opened a GPIO chip");
    state.noChipReported = true;
  }
  return false;
}

unsigned offsetOf(int pin) { return static_cast<unsigned>(epdlinux::broadcomGpioOf(pin)); }

// True when a chip is open and the pin is on the header; reports otherwise.
bool onOpenHeader(int pin) {
  if (!chipReady()) return false;
  if (epdlinux::broadcomGpioOf(pin) >= 0) return true;
  reportPinOnce(pin, "not a GPIO on the 40-pin header; ignoring it");
  return false;
}

// The pin's record when it was set up with pinMode; reports otherwise.
Pin *setUpPin(int pin) {
  if (!onOpenHeader(pin)) return nullptr;
  Pin &record = gpio().pins[static_cast<std::size_t>(pin)];
  if (!record.configured) {
    reportPinOnce(pin, "never set up with pinMode; ignoring it");
    return nullptr;
  }
  return &record;
}

bool isSpiChipSelect(int broadcom) {
  return broadcom == kSpi0ChipSelect0Gpio || broadcom == kSpi0ChipSelect1Gpio;
}

void reportConfigureFailure(int pin, const epdlinux::SysFailure &failure) {
  std::string line = describe(failure, "it on " + gpio().chipPath);
  if (failure.error == EBUSY) {
    line += " (held by \"" + gpio().chip.holderOf(offsetOf(pin)) + "\"; see gpioinfo)";
  }
  reportPinOnce(pin, line);
}

void applySettings(int pin, Pin &record, const LineSettings &settings) {
  if (const auto failure = gpio().chip.configure(offsetOf(pin), settings)) {
    if (failure->error == EBUSY && isSpiChipSelect(epdlinux::broadcomGpioOf(pin)) &&
        settings.direction == LineDirection::kOutput) {
      record.configured = true;
      record.leftToKernel = true;
      reportPinOnce(pin, "held by \"" + gpio().chip.holderOf(offsetOf(pin)) +
                             "\" (the kernel's SPI driver, which lowers it around every "
                             "transfer): chip select is left to it and writes to this pin do "
                             "nothing");
      return;
    }
    reportConfigureFailure(pin, *failure);
    return;
  }
  record.configured = true;
  record.settings = settings;
}

}  // namespace

extern "C" int wiringPiSetup(void) {
  Gpio &state = gpio();
  state = Gpio{};
  epdlinux::restartMillisClock();
  state.chipPath = epdlinux::devicePath(kChipVariable, "");
  if (state.chipPath.empty()) state.chipPath = epdlinux::findHeaderGpioChip();
  const auto failure = state.chip.open(state.chipPath);
  if (!failure) return 0;
  const std::string reason = std::strerror(failure->error);
  if (failure->error == ENOENT) {
    report("no " + state.chipPath + " (" + reason + "): is this a Raspberry Pi? " + kChipVariable +
           " names another GPIO chip");
  } else if (failure->error == ENOTTY) {
    report(state.chipPath + " is not a GPIO chip (" + reason + ")");
  } else if (failure->error == EACCES) {
    report(describe(*failure, state.chipPath) + ": run as root or join the gpio group");
  } else {
    report(describe(*failure, state.chipPath));
  }
  return -1;
}

extern "C" void pinMode(int pin, int mode) {
  if (!onOpenHeader(pin)) return;
  if (mode != INPUT && mode != OUTPUT) {
    reportPinOnce(pin, "mode " + std::to_string(mode) + " is not INPUT or OUTPUT; ignoring it");
    return;
  }
  Pin &record = gpio().pins[static_cast<std::size_t>(pin)];
  if (record.leftToKernel) return;
  LineSettings settings = record.settings;
  settings.direction = mode == OUTPUT ? LineDirection::kOutput : LineDirection::kInput;
  if (!record.configured) {
    // Chip select and reset are active low: a new output starts inactive.
    settings.outputHigh = true;
  }
  applySettings(pin, record, settings);
}

extern "C" void pullUpDnControl(int pin, int pud) {
  Pin *record = setUpPin(pin);
  if (record == nullptr || record->leftToKernel) return;
  LineSettings settings = record->settings;
  switch (pud) {
    case PUD_OFF:
      settings.bias = LineBias::kDisabled;
      break;
    case PUD_DOWN:
      settings.bias = LineBias::kPullDown;
      break;
    case PUD_UP:
      settings.bias = LineBias::kPullUp;
      break;
    default:
      reportPinOnce(pin, "pull " + std::to_string(pud) + " is not PUD_OFF, PUD_DOWN or PUD_UP");
      return;
  }
  applySettings(pin, *record, settings);
}

extern "C" void digitalWrite(int pin, int value) {
  Pin *record = setUpPin(pin);
  if (record == nullptr || record->leftToKernel) return;
  const bool high = value != LOW;
  if (const auto failure = gpio().chip.write(offsetOf(pin), high)) {
    reportPinOnce(pin, describe(*failure, "it"));
    return;
  }
  // An output set up again later keeps the level it was left at.
  record->settings.outputHigh = high;
}

extern "C" int digitalRead(int pin) {
  Pin *record = setUpPin(pin);
  // A line nobody drives reads low, as the panel's busy line does through its pull-down.
  if (record == nullptr || record->leftToKernel) return LOW;
  bool high = false;
  if (const auto failure = gpio().chip.read(offsetOf(pin), high)) {
    reportPinOnce(pin, describe(*failure, "it"));
    return LOW;
  }
  return high ? HIGH : LOW;
}
