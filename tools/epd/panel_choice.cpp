/*
 * Settles which panel row epd works with, trying the option, then the environment, then the
 * default. The named flag set along the way tells emulateNamedPanel whether to hand the choice on
 * to the emulator, so that a mere default sets nothing there.
 */
#include "panel_choice.h"

#include <cstdlib>

#include "listed_words.h"
#include "panel_geometry.h"
#include "printable_text.h"

namespace tools::epd {
namespace {

// The emulator's setting of the panel it emulates (its own names are the
// driver's rows' names).
constexpr char kEmulatedModelVariable[] = "EPD_EMU_MODEL";

}  // namespace

bool choosePanel(const EPD_PanelRow *option, PanelChoice &choice, std::string &error) {
  if (option != nullptr) {
    choice = {option, "named by --panel", true};
    return true;
  }
  const char *named = std::getenv(kPanelVariable);
  // An empty variable counts as unset and gives the default, not an error.
  if (named == nullptr || *named == '\0') {
    choice = {&imaging::defaultPanel(), "the default", false};
    return true;
  }
  const EPD_PanelRow *row = imaging::panelNamed(named);
  // An unknown name fails rather than falling back to the default, and choice is left as it was.
  if (row == nullptr) {
    error = std::string(kPanelVariable) + " names " + support::quoted(named) + "; the panels are " +
            command_line::listed(imaging::panelNames(), "and");
    return false;
  }
  choice = {row, "named by EPD_PANEL", true};
  return true;
}

void emulateNamedPanel(const PanelChoice &choice) {
  // The final 0 tells setenv to keep a value that is already set.
  if (choice.named) setenv(kEmulatedModelVariable, choice.panel->name, 0);
}

std::string panelDescription(const EPD_PanelRow &panel) {
  const imaging::FrameGeometry frame = imaging::geometryOf(panel);
  return std::string(panel.name) + " (" + panel.variant + "; " + std::to_string(frame.width) +
         " x " + std::to_string(frame.visibleRows) + " landscape, frames of " +
         std::to_string(EPD_Panel_FrameBytes(&panel)) + " bytes)";
}

}  // namespace tools::epd
