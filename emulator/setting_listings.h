// The settings and the panels they choose, listed as the docs list them: the
// README's table of settings, docs/emulator-model.md's tables of panels and
// controllers. A test holds the docs to these.
#pragma once

#include <string>

namespace emulator {

// Markdown tables, a line each row, the header first: the settings; the
// panels, a column each, with the glass, its controller and the defaults a
// panel brings; the controllers.
std::string settingsTable();
std::string panelsTable();
std::string controllersTable();
// Where each panel's values come from, a list item each.
std::string panelSources();

}  // namespace emulator
