// Which panel epd drives: the one --panel names, else the one EPD_PANEL
// names (a mounted panel set once), else the table's first, the 2.13-inch.
#pragma once

#include <string>

#include "epd_panel.h"

namespace tools::epd {

// The environment variable that names the mounted panel.
constexpr char kPanelVariable[] = "EPD_PANEL";

struct PanelChoice {
  const EPD_PanelRow *panel = nullptr;
  const char *chosenBy = "";  // "named by --panel", "named by EPD_PANEL", "the default"
  bool named = false;         // by --panel or EPD_PANEL
};

// option is --panel's row, or null. False, with the reason, when EPD_PANEL
// names no panel the table has (and no --panel overrides it).
bool choosePanel(const EPD_PanelRow *option, PanelChoice &choice, std::string &error);

// A panel named on a PC: unless EPD_EMU_MODEL says which panel the emulator
// is, it emulates the named one. A model that is set is left as it is, so a
// driver row and an emulated panel that differ still show it.
void emulateNamedPanel(const PanelChoice &choice);

// "2.9 (128x296 with its partial waveform in its own memory; 296 x 128
// landscape, frames of 4736 bytes)".
std::string panelDescription(const EPD_PanelRow &panel);

}  // namespace tools::epd
