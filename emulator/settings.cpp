// The emulator's settings from EPD_EMU_* environment variables. A bad value
// gives one line on stderr and the default.
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

#include "console.h"
#include "emulator_types.h"

namespace epdemu {

namespace {

constexpr const char *kDefaultOutputDir = "emulator-output";
constexpr const char *kNoOutput = "none";
constexpr int kDefaultScale = 3;
constexpr int kLargestScale = 16;
constexpr std::uint32_t kLongestRefreshMs = 600'000;
constexpr int kLastHiddenShift = kPanelLineBytes * 8 - kVisibleColumns;
// slow-refresh: slow enough to show up, short of the driver's 10 s time-out.
constexpr std::uint32_t kSlowRefreshFactor = 3;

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
constexpr const char *kTrace = "EPD_EMU_TRACE";
constexpr const char *kScale = "EPD_EMU_SCALE";
constexpr const char *kFullMs = "EPD_EMU_FULL_MS";
constexpr const char *kFastMs = "EPD_EMU_FAST_MS";
constexpr const char *kPartialMs = "EPD_EMU_PARTIAL_MS";
constexpr const char *kLoadMs = "EPD_EMU_LOAD_MS";
constexpr const char *kPowerOnMs = "EPD_EMU_POWER_ON_MS";
constexpr const char *kPowerOffMs = "EPD_EMU_POWER_OFF_MS";
constexpr const char *kFirstColumn = "EPD_EMU_FIRST_COLUMN";
constexpr const char *kSecondMemory = "EPD_EMU_SECOND_MEMORY";
constexpr const char *kFault = "EPD_EMU_FAULT";
constexpr const char *kView = "EPD_EMU_VIEW";
constexpr const char *kCareAwake = "EPD_EMU_CARE_AWAKE_S";
constexpr const char *kCarePartials = "EPD_EMU_CARE_PARTIALS";
constexpr const char *kCareFullGap = "EPD_EMU_CARE_FULL_GAP_S";
constexpr const char *kPanel = "EPD_EMU_PANEL";
constexpr const char *kKnownSettings[] = {
    kOutput,    kPacing, kTrace,     kScale,        kFullMs,      kFastMs,
    kPartialMs, kLoadMs, kPowerOnMs, kPowerOffMs,   kFirstColumn, kSecondMemory,
    kFault,     kView,   kCareAwake, kCarePartials, kCareFullGap, kPanel};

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
    unknown += (count++ ? ", " : "") + printable(name);
  }
  if (count == 0) return;
  std::string known;
  for (const char *name : kKnownSettings) known += (known.empty() ? "" : ", ") + std::string(name);
  reportToUser(unknown + (count == 1 ? " is not a setting and is" : " are not settings and are") +
               " ignored; the settings are " + known);
}

void complain(const char *name, const char *value, const std::string &expected,
              const std::string &used) {
  reportToUser(std::string(name) + "=" + quoted(value) + " is not " + expected + "; using " + used);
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
  settings.care = {kAdvisedAwakeSeconds, kAdvisedPartialsInARow, kAdvisedFullGapSeconds};

  reportUnknownSettings();
  if (const char *output = variable(kOutput)) {
    // In any case, as a shouted NONE means the same; a folder of that name is ./none.
    settings.outputDir = strcasecmp(output, kNoOutput) == 0 ? "" : output;
  }
  const int pacing = readWord(kPacing, {"instant", "realtime"}, "realtime");
  if (pacing == 0) settings.pacing = Pacing::Instant;
  const int trace = readWord(kTrace, {"0", "1"}, "0");
  if (trace == 1) settings.trace = true;
  readNumber(kScale, settings.scale, 1, kLargestScale);
  readNumber(kFullMs, settings.fullRefreshMs, 0, kLongestRefreshMs);
  readNumber(kFastMs, settings.fastRefreshMs, 0, kLongestRefreshMs);
  readNumber(kPartialMs, settings.partialRefreshMs, 0, kLongestRefreshMs);
  readNumber(kLoadMs, settings.loadOnlyMs, 0, kLongestRefreshMs);
  readNumber(kPowerOnMs, settings.powerOnMs, 0, kLongestRefreshMs);
  readNumber(kPowerOffMs, settings.powerOffMs, 0, kLongestRefreshMs);
  readNumber(kFirstColumn, settings.firstVisibleColumnAllSources, 0, kLastHiddenShift);
  readNumber(kCareAwake, settings.care.awakeSeconds, 0, kLongestCareSeconds);
  readNumber(kCarePartials, settings.care.partialsInARow, 0, kMostCarePartials);
  readNumber(kCareFullGap, settings.care.fullGapSeconds, 0, kLongestCareSeconds);
  if (readWord(kView, {"landscape", "portrait"}, "landscape") == 1) settings.view = View::Portrait;
  if (readWord(kPanel, {"kept", "new"}, "kept") == 1) settings.panelFromLastRun = false;
  const int second = readWord(kSecondMemory, {"shown", "untouched"}, "shown");
  if (second == 1) settings.secondMemory = SecondMemoryAfterRefresh::Untouched;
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
      reportToUser(std::string(kFault) + " names " + quoted(name) +
                   ", which is not setup-fails, no-panel, busy-stuck or slow-refresh; ignored");
    }
  }
  return faults;
}

}  // namespace epdemu
