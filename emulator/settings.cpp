// The emulator's settings from EPD_EMU_* environment variables, read through
// their table (settings_table.h). A bad value gives one line on stderr and
// the default.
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
#include "settings_table.h"

namespace emulator {

namespace {

// The demo's program, by its name and its former one.
constexpr const char *kDemoPrograms[] = {"epd-demo", "epd_demo"};
constexpr const char *kNoOutput = "none";
constexpr const char *kSettingPrefix = "EPD_EMU_";

bool isKnownSetting(const std::string &name) {
  for (const SettingRow &row : settingRows()) {
    if (name == row.name) return true;
  }
  return false;
}

std::string knownSettings() {
  std::string known;
  for (const SettingRow &row : settingRows()) {
    known += (known.empty() ? "" : ", ") + std::string(row.name);
  }
  return known;
}

// A misspelt name would otherwise be ignored without a word.
void reportUnknownSettings() {
  std::string unknown;
  int count = 0;
  for (char **entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    // With position 0, rfind can match only at the very start, so this tests for the prefix
    // without searching the rest of the name.
    if (name.rfind(kSettingPrefix, 0) != 0 || isKnownSetting(name)) continue;
    unknown += (count++ ? ", " : "") + support::printable(name);
  }
  if (count == 0) return;
  reportToUser(unknown + (count == 1 ? " is not a setting and is" : " are not settings and are") +
               " ignored; the settings are " + knownSettings());
}

// The value in effect, as a setting's value is written.
std::string valueText(const SettingValues &values, const Settings &settings) {
  const long long value = values.get(settings);
  if (values.word) return values.word(static_cast<int>(value));
  return std::to_string(value);
}

// Called once readValue has refused a value, so it never has to describe a Folder, which takes any
// text.
std::string expectedText(const SettingValues &values, const PanelRow &panel) {
  if (values.kind == SettingKind::Number) {
    return "a whole number from " + std::to_string(values.lowest) + " to " +
           std::to_string(highestOn(values, panel));
  }
  std::string expected;
  for (int i = 0; i < values.words; ++i)
    expected += (i ? " or " : "") + std::string(values.word(i));
  return expected;
}

// False when `value` is none of the row's.
bool readValue(const SettingValues &values, const char *value, Settings &settings) {
  if (values.kind == SettingKind::Folder) {
    // In any case, as a shouted NONE means the same; a folder of that name is ./none.
    settings.*values.folder = strcasecmp(value, kNoOutput) == 0 ? "" : value;
    return true;
  }
  if (values.kind == SettingKind::Number) {
    char *end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale error would
    // refuse a good number.
    errno = 0;
    const long long number = std::strtoll(value, &end, 10);
    // `end == value` refuses a text without digits, an empty one included, and `*end` one with
    // something after the number, such as "12ms". The top of the range is that of the panel
    // already in `settings`, so EPD_EMU_MODEL must have been read before.
    if (errno != 0 || end == value || *end != '\0' || number < values.lowest ||
        number > highestOn(values, *settings.panel)) {
      return false;
    }
    values.set(settings, number);
    return true;
  }
  // For Panel and Word the setter takes the index of the matching word. Case counts here, unlike
  // for a folder's `none`.
  for (int i = 0; i < values.words; ++i) {
    if (std::strcmp(value, values.word(i)) == 0) {
      values.set(settings, i);
      return true;
    }
  }
  return false;
}

// The program's default goes in first, through the same reading as the variable. A refused value
// leaves `settings` as it was, so that default, or the panel's own value where the row has none,
// stays in effect and is what the message names.
void readSetting(const SettingRow &row, Settings &settings) {
  if (row.programDefault) readValue(row.values, row.programDefault, settings);
  const char *value = std::getenv(row.name);
  if (!value || readValue(row.values, value, settings)) return;
  reportToUser(std::string(row.name) + "=" + support::quoted(value) + " is not " +
               expectedText(row.values, *settings.panel) + "; using " +
               valueText(row.values, settings));
}

const char *faultSetting() {
  for (const SettingRow &row : settingRows()) {
    if (row.values.kind == SettingKind::FaultList) return row.name;
  }
  return "";
}

std::string faultNames() {
  std::string names;
  const RowList<FaultRow> faults = faultRows();
  for (std::size_t i = 0; i < faults.size; ++i) {
    names += (i == 0                 ? ""
              : i + 1 == faults.size ? " or "
                                     : ", ") +
             std::string(faults.first[i].name);
  }
  return names;
}

}  // namespace

Settings Settings::fromEnvironment() {
  Settings settings;
  reportUnknownSettings();
  // The order of the rows matters: choosing the panel replaces the whole Settings, so
  // EPD_EMU_MODEL has to come first or it would wipe what the others set. The fault row has no
  // setter and is left to Faults::fromEnvironment.
  for (const SettingRow &row : settingRows()) {
    if (row.values.kind != SettingKind::FaultList) readSetting(row, settings);
  }
  // Set after the loop, since choosing the panel would overwrite these as well.
  settings.echoWarnings = true;
  settings.keepRecords = false;
  for (const char *demo : kDemoPrograms) {
    settings.demoScript |= std::strcmp(program_invocation_short_name, demo) == 0;
  }
  return settings;
}

std::vector<std::string> Settings::variableNames() {
  std::vector<std::string> names;
  for (const SettingRow &row : settingRows()) names.emplace_back(row.name);
  return names;
}

Faults Faults::fromEnvironment() {
  Faults faults;
  const char *name = faultSetting();
  const char *value = std::getenv(name);
  if (!value) return faults;
  std::istringstream list(value);
  std::string fault;
  // Splits at commas only: spaces stay part of a name, so " no-panel" is not recognised. An
  // unknown name is reported, and the rest of the list still applies.
  while (std::getline(list, fault, ',')) {
    // A doubled or leading comma gives an empty piece, which is passed over without a message.
    if (fault.empty()) continue;
    bool known = false;
    for (const FaultRow &row : faultRows()) {
      if (fault == row.name) {
        row.set(faults);
        known = true;
      }
    }
    if (!known) {
      reportToUser(std::string(name) + " names " + support::quoted(fault) + ", which is not " +
                   faultNames() + "; ignored");
    }
  }
  return faults;
}

}  // namespace emulator
