/*
 * Looks panels up by exact name and describes them in words; the returned pointer refers to the
 * constant table, so callers never free it.
 */
#include "panel_rows.h"

namespace emulator {

const PanelRow *findPanel(const std::string &name) {
  for (const PanelRow &panel : kPanels) {
    if (name == panel.name) return &panel;
  }
  return nullptr;
}

std::string panelDescription(const PanelRow &panel) {
  return std::string(panel.name) + "-inch " + std::to_string(panel.visibleSources) + " x " +
         std::to_string(panel.gates) + " glass on the " + panel.controller->name + " controller";
}

}  // namespace emulator
