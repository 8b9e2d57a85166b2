/*
 * Builds the Markdown listings as strings out of the settings rows, kPanels and kControllers, so
 * that a changed row changes the listing too. Small helpers turn one value into a cell, and the
 * public functions join cells into lines and tables. Defaults that a panel brings are read by
 * making a Settings from that panel's row and asking the setting's own getter.
 */
#include "setting_listings.h"

#include <cstdio>

#include "command_table.h"
#include "panel_rows.h"
#include "settings_table.h"

namespace emulator {
namespace {

constexpr const char *kPanelsOwn = ", the panel's";

std::string code(const std::string &text) { return "`" + text + "`"; }

// Cells go in unescaped, so a text holding a "|" would split in two. The cells "a" and "b" give "|
// a | b |" and a line end.
std::string tableRow(std::initializer_list<std::string> cells) {
  std::string line = "|";
  for (const std::string &cell : cells) line += " " + cell + " |";
  return line + "\n";
}

std::string header(std::initializer_list<std::string> cells) {
  std::string rule = "|";
  for (std::size_t i = 0; i < cells.size(); ++i) rule += "---|";
  return tableRow(cells) + rule + "\n";
}

std::string wordList(const SettingValues &values) {
  std::string list;
  for (int i = 0; i < values.words; ++i) list += (i ? ", " : "") + code(values.word(i));
  return list;
}

// The fault list leaves the switch and is built below it; the other kinds return inside it. A
// number whose top depends on the panel shows the default panel's, marked as such.
std::string valuesCell(const SettingValues &values) {
  switch (values.kind) {
    case SettingKind::Panel:
    case SettingKind::Word:
      return wordList(values);
    case SettingKind::Folder:
      return "folder, `none` (any case) or empty";
    case SettingKind::Number:
      return std::to_string(values.lowest) + " to " +
             std::to_string(highestOn(values, kDefaultPanel)) +
             (values.panelHighest ? kPanelsOwn : "");
    case SettingKind::FaultList:
      break;
  }
  std::string list;
  for (const FaultRow &fault : faultRows()) list += (list.empty() ? "" : ", ") + code(fault.name);
  return "comma list of " + list;
}

// A setting's value, a word as code.
std::string valueText(const SettingValues &values, const Settings &settings) {
  const long long value = values.get(settings);
  return values.word ? code(values.word(static_cast<int>(value))) : std::to_string(value);
}

// An empty programDefault is listed as none; a null one means that the panel brings the value.
// Folder and FaultList rows have null getters, so they must carry a programDefault to stay out of
// that second path.
std::string defaultCell(const SettingRow &row) {
  if (row.programDefault) return *row.programDefault ? code(row.programDefault) : "none";
  const SettingValues &values = row.values;
  const Settings panelDefaults(kDefaultPanel);
  return (values.word ? valueText(values, panelDefaults)
                      : code(std::to_string(values.get(panelDefaults)))) +
         kPanelsOwn;
}

// A row of the panels' table: one cell for each panel.
template <typename CellOf>
std::string panelsRow(const std::string &label, CellOf cellOf) {
  std::string line = "| " + label + " |";
  for (const PanelRow &panel : kPanels) line += " " + std::string(cellOf(panel)) + " |";
  return line + "\n";
}

// `digits` is a minimum width, filled up with zeros: hex(0x1A, 3) gives "0x01A".
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// Counts the set bits, which for an address mask is the width of the address: 0x3F gives 6.
int bits(unsigned mask) {
  int count = 0;
  for (; mask; mask >>= 1) count += static_cast<int>(mask & 1u);
  return count;
}

// The command must be in the controller's table, since the row found is read directly.
std::string parametersOf(const ControllerRow &controller, std::uint8_t command) {
  const int count = commandsOf(controller).find(command)->parameters;
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Picks the entries whose count is the marker kNotACommand instead of a number of bytes.
std::string missingCommands(const ControllerRow &controller) {
  std::string missing;
  for (int i = 0; i < controller.otherCountsSize; ++i) {
    const CommandCount &count = controller.otherCounts[i];
    if (count.parameters == kNotACommand)
      missing += (missing.empty() ? "" : ", ") + hex(count.code, 2);
  }
  return missing.empty() ? "none" : missing;
}

}  // namespace

std::string settingsTable() {
  std::string table = header({"Variable", "Values", "Default", "Meaning"});
  for (const SettingRow &row : settingRows()) {
    table += tableRow({code(row.name), valuesCell(row.values), defaultCell(row), row.meaning});
  }
  return table;
}

std::string panelsTable() {
  std::string table =
      panelsRow("`EPD_EMU_MODEL`", [](const PanelRow &panel) { return code(panel.name); });
  // Built here and not by header(), which takes a list fixed in the source, while these columns
  // follow kPanels: one for the labels, then one for each panel.
  table += "|---|";
  for (std::size_t i = 0; i < std::size(kPanels); ++i) table += "---|";
  table += "\n";
  table += panelsRow("glass", [](const PanelRow &panel) {
    return std::to_string(panel.visibleSources) + " x " + std::to_string(panel.gates);
  });
  table += panelsRow("controller", [](const PanelRow &panel) { return panel.controller->name; });
  table += panelsRow("first memory byte on the glass",
                     [](const PanelRow &panel) { return std::to_string(panel.firstSourceByte); });
  for (const SettingRow &row : settingRows()) {
    if (row.values.panelHighest) {
      table += panelsRow(code(row.name) + " up to", [&row](const PanelRow &panel) {
        return std::to_string(highestOn(row.values, panel));
      });
    }
    // A setting with a programDefault starts the same on each panel, so it has no place in this
    // comparison. This also skips EPD_EMU_MODEL, whose names already head the columns.
    if (row.programDefault) continue;
    table += panelsRow(code(row.name), [&row](const PanelRow &panel) {
      return valueText(row.values, Settings(panel));
    });
  }
  return table;
}

std::string panelSources() {
  std::string list;
  for (const PanelRow &panel : kPanels) {
    list += "- `" + std::string(panel.name) + "`: " + panel.provenance + ".\n";
  }
  return list;
}

std::string controllersTable() {
  std::string table =
      header({"controller", "memory", "X, Y address bits", "power-on 0x01, X and Y windows, 0x1A",
              "0x21", "0x1A", "0x32", "not there", "from, how sure"});
  for (const ControllerRow *controller : kControllers) {
    const Registers &r = controller->powerOn;
    // The power-on temperature is held in sixteenths of a degree for both kinds of register, so a
    // whole-degree one shows it divided by 16: 0x180 (384) is listed as 0x18 (24).
    const bool wholeDegrees = controller->temperature == TemperatureRegister::WholeDegrees;
    table += tableRow({controller->name,
                       std::to_string(controller->lineBytes()) + " bytes x " +
                           std::to_string(controller->gates) + " lines",
                       std::to_string(bits(controller->xAddressMask)) + ", " +
                           std::to_string(bits(controller->yAddressMask)),
                       hex(r.gateLines, 3) + ", " + hex(r.xStart, 2) + "-" + hex(r.xEnd, 2) + ", " +
                           hex(r.yStart, 3) + "-" + hex(r.yEnd, 3) + ", " +
                           (wholeDegrees ? hex(r.temperature / 16u, 2) : hex(r.temperature, 3)),
                       parametersOf(*controller, command::kDisplayUpdateControl1) +
                           (controller->sourceRangeSelect ? ", sources S8 to S167 selectable" : ""),
                       parametersOf(*controller, command::kWriteTemperatureRegister) +
                           (wholeDegrees ? ", whole degrees" : ", 1/16 degree"),
                       parametersOf(*controller, command::kWriteWaveform),
                       missingCommands(*controller), controller->provenance});
  }
  return table;
}

}  // namespace emulator
