// The emulator's settings from EPD_EMU_* environment variables. A bad value
// gives one line on stderr and the default.
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "console.h"
#include "emulator_types.h"
#include "printable_text.h"

namespace epdemu {

namespace {

constexpr const char *kDefaultOutputDir = "emulator-output";
// The demo's program, by its name and its former one.
constexpr const char *kDemoPrograms[] = {"epd-demo", "epd_demo"};
constexpr const char *kNoOutput = "none";
constexpr int kDefaultScale = 3;
constexpr int kLargestScale = 16;
constexpr std::uint32_t kLongestRefreshMs = 600'000;
// slow-refresh: slow enough to show up, short of the driver's 10 s time-out
// (twice the 3.5 s full refresh is 7 s).
constexpr std::uint32_t kSlowRefreshFactor = 2;

// The panel makers' advice, as their application notes give it: deep sleep
// once an update is done (a minute leaves room for a program's own pause), a
// full refresh after every few partial ones, and at least three minutes
// between full-screen refreshes.
constexpr std::uint32_t kAdvisedAwakeSeconds = 60;
constexpr std::uint32_t kAdvisedPartialsInARow = 5;
constexpr std::uint32_t kAdvisedFullGapSeconds = 180;
constexpr std::uint32_t kLongestCareSeconds = 86400;
constexpr std::uint32_t kMostCarePartials = 1000;

constexpr const char *kSettingPrefix = "EPD_EMU_";
constexpr const char *kOutput = "EPD_EMU_OUTPUT";
constexpr const char *kPacing = "EPD_EMU_PACING";
constexpr const char *kLink = "EPD_EMU_LINK";
constexpr const char *kTrace = "EPD_EMU_TRACE";
constexpr const char *kScale = "EPD_EMU_SCALE";
constexpr const char *kFullMs = "EPD_EMU_FULL_MS";
constexpr const char *kFastMs = "EPD_EMU_FAST_MS";
constexpr const char *kPartialMs = "EPD_EMU_PARTIAL_MS";
constexpr const char *kLoadMs = "EPD_EMU_LOAD_MS";
constexpr const char *kPowerOnMs = "EPD_EMU_POWER_ON_MS";
constexpr const char *kPowerOffMs = "EPD_EMU_POWER_OFF_MS";
constexpr const char *kSoftwareResetMs = "EPD_EMU_SOFTWARE_RESET_MS";
constexpr const char *kHardwareResetMs = "EPD_EMU_HARDWARE_RESET_MS";
constexpr const char *kFirstColumn = "EPD_EMU_FIRST_COLUMN";
constexpr const char *kSecondMemory = "EPD_EMU_SECOND_MEMORY";
constexpr const char *kPowerOnMemory = "EPD_EMU_POWER_ON_MEMORY";
constexpr const char *kFault = "EPD_EMU_FAULT";
constexpr const char *kView = "EPD_EMU_VIEW";
constexpr const char *kCareAwake = "EPD_EMU_CARE_AWAKE_S";
constexpr const char *kCarePartials = "EPD_EMU_CARE_PARTIALS";
constexpr const char *kCareFullGap = "EPD_EMU_CARE_FULL_GAP_S";
constexpr const char *kSleepMicroAmps = "EPD_EMU_SLEEP_UA";
constexpr const char *kIdleMicroAmps = "EPD_EMU_IDLE_UA";
constexpr const char *kClockMicroAmps = "EPD_EMU_CLOCK_UA";
constexpr const char *kAnalogMicroAmps = "EPD_EMU_ANALOG_UA";
constexpr const char *kDriveMicroAmps = "EPD_EMU_DRIVE_UA";
constexpr const char *kBattery = "EPD_EMU_BATTERY_MAH";
constexpr const char *kPanel = "EPD_EMU_PANEL";
constexpr long long kLargestCurrentMicroAmps = 1'000'000;
constexpr long long kLargestBatteryMilliAmpHours = 1'000'000;
constexpr const char *kKnownSettings[] = {
    kOutput,          kPacing,         kLink,          kTrace,
    kScale,           kFullMs,         kFastMs,        kPartialMs,
    kLoadMs,          kPowerOnMs,      kPowerOffMs,    kSoftwareResetMs,
    kHardwareResetMs, kFirstColumn,    kSecondMemory,  kPowerOnMemory,
    kFault,           kView,           kCareAwake,     kCarePartials,
    kCareFullGap,     kSleepMicroAmps, kIdleMicroAmps, kClockMicroAmps,
    kAnalogMicroAmps, kDriveMicroAmps, kBattery,       kPanel};

const char *variable(const char *name) { return std::getenv(name); }

bool isKnownSetting(const std::string &name) {
  for (const char *known : kKnownSettings) {
    if (name == known) return true;
  }
  return false;
}

// A misspelt name would otherwise be ignored without a word.
void reportUnknownSettings() {
  std::string unknown;
  int count = 0;
  for (char **entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (name.rfind(kSettingPrefix, 0) != 0 || isKnownSetting(name)) continue;
    unknown += (count++ ? ", " : "") + epd::printable(name);
  }
  if (count == 0) return;
  std::string known;
  for (const char *name : kKnownSettings) known += (known.empty() ? "" : ", ") + std::string(name);
  reportToUser(unknown + (count == 1 ? " is not a setting and is" : " are not settings and are") +
               " ignored; the settings are " + known);
}

void complain(const char *name, const char *value, const std::string &expected,
              const std::string &used) {
  reportToUser(std::string(name) + "=" + epd::quoted(value) + " is not " + expected + "; using " +
               used);
}

template <typename T>
void readNumber(const char *name, T &target, long long lowest, long long highest) {
  const char *value = variable(name);
  if (!value) return;
  char *end = nullptr;
  errno = 0;
  const long long number = std::strtoll(value, &end, 10);
  if (errno != 0 || end == value || *end != '\0' || number < lowest || number > highest) {
    const std::string expected =
        "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    complain(name, value, expected, std::to_string(target));
    return;
  }
  target = static_cast<T>(number);
}

// One of the words; the index of the word, or -1 after a complaint.
int readWord(const char *name, std::initializer_list<const char *> words, const char *fallback) {
  const char *value = variable(name);
  if (!value) return -1;
  int index = 0;
  std::string expected;
  for (const char *word : words) {
    if (std::string(value) == word) return index;
    expected += (index++ ? " or " : "") + std::string(word);
  }
  complain(name, value, expected, fallback);
  return -1;
}

}  // namespace

Settings Settings::fromEnvironment() {
  Settings settings;
  settings.outputDir = kDefaultOutputDir;
  settings.pacing = Pacing::RealTime;
  settings.scale = kDefaultScale;
  settings.echoWarnings = true;
  settings.panelFromLastRun = true;
  settings.keepRecords = false;
  // An unwritten memory on a real panel holds whatever it powered up with:
  // noise shows a program that never writes a whole frame what it would show.
  settings.powerOnMemory = PowerOnMemory::Noise;
  settings.care = {kAdvisedAwakeSeconds, kAdvisedPartialsInARow, kAdvisedFullGapSeconds};
  for (const char *demo : kDemoPrograms) {
    settings.demoScript |= std::strcmp(program_invocation_short_name, demo) == 0;
  }

  reportUnknownSettings();
  if (const char *output = variable(kOutput)) {
    // In any case, as a shouted NONE means the same; a folder of that name is ./none.
    settings.outputDir = strcasecmp(output, kNoOutput) == 0 ? "" : output;
  }
  const int pacing = readWord(kPacing, {"instant", "realtime"}, "realtime");
  if (pacing == 0) settings.pacing = Pacing::Instant;
  constexpr Link kLinks[] = {Link::KernelChipSelect, Link::BackendChipSelect, Link::Ideal};
  const int link = readWord(kLink, {"kernel-cs", "gpio-cs", "ideal"}, "kernel-cs");
  if (link >= 0) settings.link = kLinks[link];
  const int trace = readWord(kTrace, {"0", "1"}, "0");
  if (trace == 1) settings.trace = true;
  readNumber(kScale, settings.scale, 1, kLargestScale);
  readNumber(kFullMs, settings.fullRefreshMs, 0, kLongestRefreshMs);
  readNumber(kFastMs, settings.fastRefreshMs, 0, kLongestRefreshMs);
  readNumber(kPartialMs, settings.partialRefreshMs, 0, kLongestRefreshMs);
  readNumber(kLoadMs, settings.loadOnlyMs, 0, kLongestRefreshMs);
  readNumber(kPowerOnMs, settings.powerOnMs, 0, kLongestRefreshMs);
  readNumber(kPowerOffMs, settings.powerOffMs, 0, kLongestRefreshMs);
  readNumber(kSoftwareResetMs, settings.softwareResetMs, 0, kLongestRefreshMs);
  readNumber(kHardwareResetMs, settings.hardwareResetMs, 0, kLongestRefreshMs);
  readNumber(kFirstColumn, settings.firstVisibleColumnAllSources, 0, kLastFirstVisibleColumn);
  readNumber(kCareAwake, settings.care.awakeSeconds, 0, kLongestCareSeconds);
  readNumber(kCarePartials, settings.care.partialsInARow, 0, kMostCarePartials);
  readNumber(kCareFullGap, settings.care.fullGapSeconds, 0, kLongestCareSeconds);
  PanelCurrents &currents = settings.currents;
  readNumber(kSleepMicroAmps, currents.deepSleepMicroAmps, 0, kLargestCurrentMicroAmps);
  readNumber(kIdleMicroAmps, currents.idleMicroAmps, 0, kLargestCurrentMicroAmps);
  readNumber(kClockMicroAmps, currents.clockOnMicroAmps, 0, kLargestCurrentMicroAmps);
  readNumber(kAnalogMicroAmps, currents.analogOnMicroAmps, 0, kLargestCurrentMicroAmps);
  readNumber(kDriveMicroAmps, currents.drivingMicroAmps, 0, kLargestCurrentMicroAmps);
  readNumber(kBattery, settings.batteryMilliAmpHours, 1, kLargestBatteryMilliAmpHours);
  if (readWord(kView, {"landscape", "portrait"}, "landscape") == 1) settings.view = View::Portrait;
  if (readWord(kPanel, {"kept", "new"}, "kept") == 1) settings.panelFromLastRun = false;
  constexpr SecondMemoryAfterRefresh kSecondMemories[] = {
      SecondMemoryAfterRefresh::TakesShownImage, SecondMemoryAfterRefresh::Untouched,
      SecondMemoryAfterRefresh::Swapped, SecondMemoryAfterRefresh::PingPongOption};
  const int second = readWord(kSecondMemory, {"shown", "untouched", "swap", "ping-pong"}, "shown");
  if (second >= 0) settings.secondMemory = kSecondMemories[second];
  constexpr PowerOnMemory kPowerOnMemories[] = {PowerOnMemory::Black, PowerOnMemory::White,
                                                PowerOnMemory::Noise};
  const int powerOn = readWord(kPowerOnMemory, {"black", "white", "noise"}, "noise");
  if (powerOn >= 0) settings.powerOnMemory = kPowerOnMemories[powerOn];
  return settings;
}

std::vector<std::string> Settings::variableNames() {
  return {std::begin(kKnownSettings), std::end(kKnownSettings)};
}

Faults Faults::fromEnvironment() {
  Faults faults;
  const char *value = variable(kFault);
  if (!value) return faults;
  std::istringstream list(value);
  std::string name;
  while (std::getline(list, name, ',')) {
    if (name == "setup-fails") {
      faults.setupFails = true;
    } else if (name == "no-panel") {
      faults.noPanel = true;
    } else if (name == "busy-stuck") {
      faults.busyStuckHigh = true;
    } else if (name == "slow-refresh") {
      faults.refreshSlowdown = kSlowRefreshFactor;
    } else if (!name.empty()) {
      reportToUser(std::string(kFault) + " names " + epd::quoted(name) +
                   ", which is not setup-fails, no-panel, busy-stuck or slow-refresh; ignored");
    }
  }
  return faults;
}

}  // namespace epdemu
