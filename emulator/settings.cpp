// The emulator's settings from EPD_EMU_* environment variables. A bad value
// gives one line on stderr and the default.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "emulator_types.h"

namespace epdemu {

namespace {

constexpr const char *kDefaultOutputDir = "emulator-output";
constexpr int kDefaultScale = 3;
constexpr int kLargestScale = 16;
constexpr std::uint32_t kLongestRefreshMs = 600'000;
constexpr int kLastHiddenShift = kPanelLineBytes * 8 - kVisibleColumns;
// slow-refresh: slow enough to show up, short of the driver's 10 s time-out.
constexpr std::uint32_t kSlowRefreshFactor = 3;

const char *variable(const char *name) { return std::getenv(name); }

void complain(const char *name, const char *value, const char *expected, const std::string &used) {
  std::fprintf(stderr, "epd-emulator: %s=\"%s\" is not %s; using %s\n", name, value, expected,
               used.c_str());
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
    complain(name, value, expected.c_str(), std::to_string(target));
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
  complain(name, value, expected.c_str(), fallback);
  return -1;
}

}  // namespace

Settings Settings::fromEnvironment() {
  Settings settings;
  settings.outputDir = kDefaultOutputDir;
  settings.pacing = Pacing::RealTime;
  settings.scale = kDefaultScale;
  settings.echoWarnings = true;

  if (const char *output = variable("EPD_EMU_OUTPUT")) {
    const std::string dir = output;
    settings.outputDir = dir == "none" ? "" : dir;
  }
  const int pacing = readWord("EPD_EMU_PACING", {"instant", "realtime"}, "realtime");
  if (pacing == 0) settings.pacing = Pacing::Instant;
  const int trace = readWord("EPD_EMU_TRACE", {"0", "1"}, "0");
  if (trace == 1) settings.trace = true;
  readNumber("EPD_EMU_SCALE", settings.scale, 1, kLargestScale);
  readNumber("EPD_EMU_FULL_MS", settings.fullRefreshMs, 0, kLongestRefreshMs);
  readNumber("EPD_EMU_FAST_MS", settings.fastRefreshMs, 0, kLongestRefreshMs);
  readNumber("EPD_EMU_PARTIAL_MS", settings.partialRefreshMs, 0, kLongestRefreshMs);
  readNumber("EPD_EMU_LOAD_MS", settings.loadOnlyMs, 0, kLongestRefreshMs);
  readNumber("EPD_EMU_POWER_ON_MS", settings.powerOnMs, 0, kLongestRefreshMs);
  readNumber("EPD_EMU_POWER_OFF_MS", settings.powerOffMs, 0, kLongestRefreshMs);
  readNumber("EPD_EMU_FIRST_COLUMN", settings.firstVisibleColumnAllSources, 0, kLastHiddenShift);
  const int second = readWord("EPD_EMU_SECOND_MEMORY", {"shown", "untouched"}, "shown");
  if (second == 1) settings.secondMemory = SecondMemoryAfterRefresh::Untouched;
  return settings;
}

Faults Faults::fromEnvironment() {
  Faults faults;
  const char *value = variable("EPD_EMU_FAULT");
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
      std::fprintf(stderr,
                   "epd-emulator: EPD_EMU_FAULT names \"%s\", which is not setup-fails, "
                   "no-panel, busy-stuck or slow-refresh; ignored\n",
                   name.c_str());
    }
  }
  return faults;
}

}  // namespace epdemu
