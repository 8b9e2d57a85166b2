#include "refresh.h"

#include <algorithm>

#include "controller_commands.h"
#include "panel_rows.h"

namespace epdemu {

namespace {
// How 0x21's nibble for one memory changes what the refresh reads from it.
std::uint8_t readThroughOption(std::uint8_t value, std::uint8_t option) {
  if (option & ram_option::kBypassAsZero) return 0x00;
  if (option & ram_option::kInverse) return static_cast<std::uint8_t>(~value);
  return value;
}
}  // namespace

void driveGlass(Glass &glass, const ImageMemories &memories, bool mode2, const Registers &registers,
                const Settings &settings) {
  const std::uint8_t shownOption = registers.updateControl1[0] & 0x0F;
  const std::uint8_t previousOption = registers.updateControl1[0] >> 4;
  const int lineBytes = glass.panel->controller->lineBytes();
  const int scannedLines = std::min<int>(glass.panel->gates, registers.gateLines + 1);
  for (int line = 0; line < scannedLines; ++line) {
    for (int column = 0; column < lineBytes; ++column) {
      const auto x = static_cast<unsigned>(column);
      const auto y = static_cast<unsigned>(line);
      const std::uint8_t shown = readThroughOption(memories.at(Ram::Shown, x, y), shownOption);
      std::uint8_t &pixels = glass.sources[static_cast<std::size_t>(line) * lineBytes + column];
      if (mode2) {
        const std::uint8_t previous =
            readThroughOption(memories.at(Ram::Previous, x, y), previousOption);
        const std::uint8_t driven = shown ^ previous;
        pixels = static_cast<std::uint8_t>((pixels & ~driven) | (shown & driven));
      } else {
        pixels = shown;
      }
    }
  }
  glass.firstVisibleColumn = firstVisibleColumn(registers, settings);
}

int firstVisibleColumn(const Registers &registers, const Settings &settings) {
  const PanelRow &panel = *settings.panel;
  const bool sourcesS8ToS167 =
      panel.controller->sourceRangeSelect && (registers.updateControl1[1] & kSourceS8ToS167) != 0;
  return sourcesS8ToS167 ? panel.firstSourceByte * kColumnsPerByte
                         : settings.firstVisibleColumnAllSources;
}

}  // namespace epdemu
