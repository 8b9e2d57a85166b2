// The board library's GPIO calls on the kernel's GPIO character device. Pins
// arrive in the board library's numbering. A panel line that cannot be claimed
// stops the program before it sends anything; other misuse is reported once
// per pin and the call then does nothing.
#include <array>
#include <cerrno>
#include <regex>
#include <set>
#include <string>

#include "board_failure_record.h"
#include "device_path.h"
#include "gpio_chip.h"
#include "gpio_chip_search.h"
#include "millis_clock.h"
#include "panel_owner.h"
#include "pin_map.h"
#include "report.h"
#include "transfer_queue.h"
#include "wiringPi.h"

namespace {

using linux_board::describe;
using linux_board::GpioChip;
using linux_board::LineBias;
using linux_board::LineDirection;
using linux_board::LineSettings;
using linux_board::report;

constexpr char kChipVariable[] = "EPD_GPIO_CHIP";
constexpr std::size_t kWiringPiPins = 32;
// Channel 0's chip select, CE0, which the kernel's SPI driver may claim.
constexpr int kChannel0ChipSelectGpio = 8;
// How the kernel's SPI core names the holder of a chip-select line it drives.
const std::regex kSpiDriverHolder("spi[0-9]+ CS0");
// How long one read of a busy input sleeps for its fall: short enough for the
// driver's own time-out to stay punctual, long enough to leave the processor idle.
constexpr int kFallWaitMs = 20;

struct Pin {
  bool configured = false;
  // The kernel's SPI driver holds the line and frames each transfer with it.
  bool leftToKernel = false;
  std::string holder;
  LineSettings settings;
};

struct Gpio {
  std::string chipPath;
  GpioChip chip;
  std::set<int> reportedPins;
  std::array<Pin, kWiringPiPins> pins;
};

Gpio &gpio() {
  static Gpio state;
  return state;
}

std::string pinName(int pin) {
  const int broadcom = linux_board::broadcomGpioOf(pin);
  std::string name = "wiringPi pin " + std::to_string(pin);
  if (broadcom >= 0) name += " (GPIO " + std::to_string(broadcom) + ")";
  return name;
}

void reportPinOnce(int pin, const std::string &what) {
  if (gpio().reportedPins.insert(pin).second) report(pinName(pin) + ": " + what);
}

// False, once said, when the chip is not open.
bool requireChip() {
  if (gpio().chip.isOpen()) return true;
  linux_board::stopBeforeSending(
      "the panel's lines cannot be reached: wiringPiSetup has not opened a GPIO chip");
  return false;
}

unsigned offsetOf(int pin) { return static_cast<unsigned>(linux_board::broadcomGpioOf(pin)); }

// True when the pin is on the header; reports otherwise. Stops without a chip.
bool onOpenHeader(int pin) {
  if (board::boardFailed() || !requireChip()) return false;
  if (linux_board::broadcomGpioOf(pin) >= 0) return true;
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

bool chipSelectLeftToKernel(int pin, const std::string &holder, const LineSettings &settings) {
  return linux_board::broadcomGpioOf(pin) == kChannel0ChipSelectGpio &&
         settings.direction == LineDirection::kOutput && std::regex_match(holder, kSpiDriverHolder);
}

// A line the panel needs and cannot have: the program must not go on.
void stopForLine(int pin, const linux_board::SysFailure &failure, const std::string &holder) {
  if (const pid_t ourRun = linux_board::pidInHolderName(holder)) {
    return linux_board::stopAsPanelInUseBy(ourRun);
  }
  std::string line = pinName(pin) + ": " + describe(failure, "it on " + gpio().chipPath);
  if (!holder.empty()) line += " (held by \"" + holder + "\"; see gpioinfo)";
  linux_board::stopBeforeSending(line);
}

void applySettings(int pin, Pin &record, const LineSettings &settings) {
  if (const auto failure = gpio().chip.configure(offsetOf(pin), settings)) {
    const std::string holder =
        failure->error == EBUSY ? gpio().chip.holderOf(offsetOf(pin)) : std::string();
    if (!chipSelectLeftToKernel(pin, holder, settings)) return stopForLine(pin, *failure, holder);
    record.configured = true;
    record.leftToKernel = true;
    record.holder = holder;
    return;
  }
  record.configured = true;
  record.settings = settings;
}

bool readLine(int pin, bool &high) {
  if (const auto failure = gpio().chip.read(offsetOf(pin), high)) {
    reportPinOnce(pin, describe(*failure, "it"));
    return false;
  }
  return true;
}

}  // namespace

extern "C" int wiringPiSetup(void) {
  if (board::boardFailed()) return -1;
  Gpio &state = gpio();
  state = Gpio{};
  linux_board::restartMillisClock();
  state.chipPath = linux_board::gpioChipPath();
  const auto failure = state.chip.open(state.chipPath, linux_board::ownHolderName());
  if (!failure) return 0;
  const linux_board::DeviceKind gpioChip{
      "a GPIO chip",
      std::string("is this a Raspberry Pi? ") + kChipVariable + " names another GPIO chip", "gpio"};
  linux_board::reportSetupFailure(
      linux_board::describeOpenFailure(*failure, state.chipPath, gpioChip));
  return -1;
}

extern "C" void pinMode(int pin, int mode) {
  linux_board::settleQueuedTransfers();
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
  linux_board::settleQueuedTransfers();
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
  linux_board::noteBoardCall();
  Pin *record = setUpPin(pin);
  if (record == nullptr) return;
  if (record->leftToKernel) {
    // Said at the first write rather than at set-up, where a run that is
    // refused the panel has one thing to say.
    reportPinOnce(pin, "held by \"" + record->holder +
                           "\" (the kernel's SPI driver, which lowers it around every "
                           "transfer): chip select is left to it and writes to this pin do "
                           "nothing");
    return;
  }
  const bool high = value != LOW;
  // A write that changes no level changes nothing on the wire: it costs no call.
  if (record->settings.direction == LineDirection::kOutput && record->settings.outputHigh == high) {
    return;
  }
  linux_board::settleQueuedTransfers();
  if (const auto failure = gpio().chip.write(offsetOf(pin), high)) {
    reportPinOnce(pin, describe(*failure, "it"));
    return;
  }
  // An output set up again later keeps the level it was left at.
  record->settings.outputHigh = high;
}

extern "C" int digitalRead(int pin) {
  linux_board::settleQueuedTransfers();
  Pin *record = setUpPin(pin);
  // A line nobody drives reads low, as the panel's busy line does through its pull-down.
  if (record == nullptr || record->leftToKernel) return LOW;
  bool high = false;
  // A line that cannot be read counts as busy, so nothing is sent into a refresh.
  if (!readLine(pin, high)) return HIGH;
  if (high && record->settings.direction == LineDirection::kInput) {
    // The driver polls until the line falls: sleep until it does, or a little while.
    if (const auto failure = gpio().chip.awaitFallingEdge(offsetOf(pin), kFallWaitMs)) {
      reportPinOnce(pin, describe(*failure, "it"));
    }
    if (!readLine(pin, high)) return HIGH;
  }
  return high ? HIGH : LOW;
}
