// The EPD_EMU_* settings, one row each: the one table that reads them from
// the environment (settings.cpp), names them when one is misspelt, and lists
// them for the README (setting_listings.h).
#pragma once

#include <cstddef>
#include <string>

#include "emulator_types.h"
#include "panel_rows.h"

namespace emulator {

enum class SettingKind {
  Panel,      // one of the panels' names; choosing one brings its defaults
  Folder,     // a folder, or none
  Word,       // one of a list of words
  Number,     // a whole number in a range
  FaultList,  // a comma list of faults, for Faults
};

// What values a setting takes and the member of Settings they set.
struct SettingValues {
  SettingKind kind;
  // Panel and Word: the words, in the order of the member's values.
  int words;
  const char *(*word)(int index);
  // Number: the range; where it depends on the panel, its highest is the
  // panel's (panelHighest).
  long long lowest;
  long long highest;
  long long (*panelHighest)(const PanelRow &panel);
  // The member as a number or as the index of its word (Panel, Word, Number).
  long long (*get)(const Settings &settings);
  void (*set)(Settings &settings, long long value);
  std::string Settings::*folder;  // Folder
};

struct SettingRow {
  const char *name;
  SettingValues values;
  // What a program run starts from, read as a value from the environment
  // is; nullptr: the panel's own (from its row), "" for FaultList: none.
  const char *programDefault;
  const char *meaning;  // one line
};

// A table's rows, for a range-for.
template <typename Row>
struct RowList {
  const Row *first;
  std::size_t size;
  const Row *begin() const { return first; }
  const Row *end() const { return first + size; }
};

// The settings in the order the docs list them; EPD_EMU_MODEL first, since a
// panel brings its defaults.
RowList<SettingRow> settingRows();

// The faults EPD_EMU_FAULT names, in its words.
struct FaultRow {
  const char *name;
  void (*set)(Faults &faults);
};
RowList<FaultRow> faultRows();

// The highest a Number row takes on `panel`.
long long highestOn(const SettingValues &values, const PanelRow &panel);

}  // namespace emulator
