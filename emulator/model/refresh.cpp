/*
 * Turns the two image memories into what the glass shows, either as plain black and white or
 * through the responses of a host waveform. The glass holds one bit per pixel in sources and, once
 * a host waveform has run, a grey per pixel in levels; from then on both ways of driving update
 * the two together. Both read the memories through the options in update control 1, stop at the
 * last scanned line and finish by recording where the visible part starts.
 */
#include "refresh.h"

#include <algorithm>
#include <cstdlib>

#include "controller_commands.h"
#include "panel_rows.h"

namespace emulator {

namespace {
// How 0x21's nibble for one memory changes what the refresh reads from it.
std::uint8_t readThroughOption(std::uint8_t value, std::uint8_t option) {
  // Bypass is tested first, so a nibble with both options set reads as 0x00, not as its inverse
  // 0xFF.
  if (option & ram_option::kBypassAsZero) return 0x00;
  if (option & ram_option::kInverse) return static_cast<std::uint8_t>(~value);
  return value;
}

constexpr std::uint8_t kAllPixels = 0xFF;
constexpr double kGreys = 255.0;
constexpr std::uint8_t kHalfGrey = 128;

// A display from one-time memory leaves each pixel it drives at its bit's
// extreme: the greys a host waveform left there are gone.
void keepExtremes(Glass &glass, int line, int column, std::uint8_t driven) {
  if (glass.levels.empty()) return;
  const int sources = glass.panel->controller->sources;
  for (int bit = 0; bit < kColumnsPerByte; ++bit) {
    if (!((driven >> (kColumnsPerByte - 1 - bit)) & 1)) continue;
    const int x = column * kColumnsPerByte + bit;
    // The line's new bits are already in the glass when this runs, so the extreme follows the
    // picture just driven, not the one before.
    glass.levels[static_cast<std::size_t>(line) * sources + x] =
        glass.isWhite(line, x) ? static_cast<std::uint8_t>(kGreys) : 0;
  }
}
}  // namespace

void driveGlass(Glass &glass, const ImageMemories &memories, bool mode2, const Registers &registers,
                const Settings &settings) {
  // The low nibble holds the option for 0x24, the high one that for 0x26: 0x40 leaves 0x24 as
  // stored and applies option 4 to 0x26.
  const std::uint8_t shownOption = registers.updateControl1[0] & 0x0F;
  const std::uint8_t previousOption = registers.updateControl1[0] >> 4;
  const int lineBytes = glass.panel->controller->lineBytes();
  // The register holds the last line's number, so 199 scans 200 lines. The panel's own gates cap
  // it, which keeps the writes within the glass.
  const int scannedLines = std::min<int>(glass.panel->gates, registers.gateLines + 1);
  // A line at a time: what the refresh reads and which pixels it drives,
  // then the glass's bytes, then (only once a host waveform has left greys)
  // the driven pixels' greys; each a plain pass the compiler keeps tight.
  std::vector<std::uint8_t> shown(static_cast<std::size_t>(lineBytes));
  // Mode 1 never changes this mask, so it drives every pixel of a scanned line, changed or not.
  std::vector<std::uint8_t> driven(shown.size(), kAllPixels);
  for (int line = 0; line < scannedLines; ++line) {
    const auto y = static_cast<unsigned>(line);
    for (int column = 0; column < lineBytes; ++column) {
      const auto x = static_cast<unsigned>(column);
      shown[column] = readThroughOption(memories.at(Ram::Shown, x, y), shownOption);
      // A differing bit marks a pixel to drive: 0xF0 shown against 0xCC previous gives 0x3C, the
      // middle four pixels.
      if (mode2) {
        driven[column] =
            shown[column] ^ readThroughOption(memories.at(Ram::Previous, x, y), previousOption);
      }
    }
    std::uint8_t *pixels = &glass.sources[static_cast<std::size_t>(line) * lineBytes];
    for (int column = 0; column < lineBytes; ++column) {
      // Undriven pixels keep the glass's own bit, which need not match either memory. A glass byte
      // of 0xAA with shown 0xF0 and driven 0x3C keeps 0x82 and takes 0x30, giving 0xB2.
      pixels[column] = static_cast<std::uint8_t>((pixels[column] & ~driven[column]) |
                                                 (shown[column] & driven[column]));
    }
    if (glass.levels.empty()) continue;
    for (int column = 0; column < lineBytes; ++column) {
      keepExtremes(glass, line, column, driven[column]);
    }
  }
  glass.firstVisibleColumn = firstVisibleColumn(registers, settings);
}

bool askedForBlackAndWhite(const WaveformDisplay &display, bool mode2) {
  if (mode2) return true;
  // Rows 0 and 2 take a 0 bit of 0x24, rows 1 and 3 a 1 bit.
  constexpr unsigned kBlackRows = 0b0101;
  constexpr unsigned kWhiteRows = 0b1010;
  // Rows 0 and 3 selected (0b1001) pass, since each 0x24 bit leads to one row. Rows 0 and 2
  // (0b0101) fail: 0x26 then splits the black pixels between two responses.
  return (display.rowsSelected & kBlackRows) != kBlackRows &&
         (display.rowsSelected & kWhiteRows) != kWhiteRows;
}

WaveformDisplay driveGlassWithWaveform(Glass &glass, const ImageMemories &memories,
                                       const std::array<LevelResponse, kPixelRows> &rows,
                                       const Registers &registers, const Settings &settings) {
  const std::uint8_t shownOption = registers.updateControl1[0] & 0x0F;
  const std::uint8_t previousOption = registers.updateControl1[0] >> 4;
  const int sources = glass.panel->controller->sources;
  const int lineBytes = glass.panel->controller->lineBytes();
  const int scannedLines = std::min<int>(glass.panel->gates, registers.gateLines + 1);
  const int firstVisible = firstVisibleColumn(registers, settings);
  const int endVisible = firstVisible + glass.panel->visibleSources;
  WaveformDisplay display;
  // A counted grey is 17 to 238, at most 111 from the middle, so the first one found beats this
  // start value. Later ties leave it in place.
  int greyestDistance = kHalfGrey;
  // The first host waveform starts from the black and white on the glass, so the greys are seeded
  // before any bit below is overwritten. Lines that won't be scanned are seeded too, because later
  // displays take a non-empty levels as complete.
  if (glass.levels.empty()) {
    glass.levels.resize(static_cast<std::size_t>(sources) * glass.panel->gates);
    for (int line = 0; line < glass.panel->gates; ++line) {
      for (int column = 0; column < sources; ++column) {
        glass.levels[static_cast<std::size_t>(line) * sources + column] =
            glass.isWhite(line, column) ? static_cast<std::uint8_t>(kGreys) : 0;
      }
    }
  }
  for (int line = 0; line < scannedLines; ++line) {
    for (int column = 0; column < lineBytes; ++column) {
      const auto x = static_cast<unsigned>(column);
      const auto y = static_cast<unsigned>(line);
      const std::uint8_t shown = readThroughOption(memories.at(Ram::Shown, x, y), shownOption);
      const std::uint8_t previous =
          readThroughOption(memories.at(Ram::Previous, x, y), previousOption);
      std::uint8_t whiteBits = 0;
      for (int bit = 0; bit < kColumnsPerByte; ++bit) {
        const int shift = kColumnsPerByte - 1 - bit;
        // A pixel with 1 in 0x26 and 0 in 0x24 selects row 2.
        const int row = 2 * ((previous >> shift) & 1) + ((shown >> shift) & 1);
        const int source = column * kColumnsPerByte + bit;
        std::uint8_t &grey = glass.levels[static_cast<std::size_t>(line) * sources + source];
        const std::uint8_t before = grey;
        // The response works on levels from 0 to 1, so the stored grey is scaled down first. It
        // starts from the grey the pixel has now, so repeated displays build on each other.
        grey = greyOf(rows[static_cast<std::size_t>(row)].after(grey / kGreys));
        display.rowsSelected |= 1u << row;
        const int distance = std::abs(grey - kHalfGrey);
        // Rows are recorded for every scanned pixel, but only visible ones that this display moved
        // count as left between. A pixel that was grey before and stayed so is not counted again.
        if (grey != before && source >= firstVisible && source < endVisible &&
            grey > kBetweenLevels && grey < kGreys - kBetweenLevels) {
          ++display.leftBetween;
          if (distance < greyestDistance) {
            greyestDistance = distance;
            display.greyest = grey;
          }
        }
        // The middle grey itself, 128, counts as white.
        if (grey >= kHalfGrey) whiteBits = static_cast<std::uint8_t>(whiteBits | 1u << shift);
      }
      glass.sources[static_cast<std::size_t>(line) * lineBytes + column] = whiteBits;
    }
  }
  glass.firstVisibleColumn = firstVisible;
  return display;
}

int firstVisibleColumn(const Registers &registers, const Settings &settings) {
  const PanelRow &panel = *settings.panel;
  // The register bit matters only on a controller that has the range select; elsewhere the setting
  // for all sources applies even with the bit set.
  const bool sourcesS8ToS167 =
      panel.controller->sourceRangeSelect && (registers.updateControl1[1] & kSourceS8ToS167) != 0;
  return sourcesS8ToS167 ? panel.firstSourceByte * kColumnsPerByte
                         : settings.firstVisibleColumnAllSources;
}

}  // namespace emulator
