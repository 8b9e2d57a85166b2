/*
 * Reads the emulated panel's glass either as raw memory bytes or as a grey picture cut to the
 * visible rows. The byte readers share one offset calculation, and those without a glass argument
 * take the panel's current glass.
 */
#include "glass_reading.h"

#include "glass_render.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "pictured_columns.h"

namespace tests {
namespace {

std::uint8_t byteOf(const emulator::Glass &glass, int line, int byte) {
  return glass.sources[glassOffset(line, byte)];
}

}  // namespace

std::uint8_t glassByte(int line, int byte) { return byteOf(emulator::panel().glass(), line, byte); }

emulator::Frame glassFrame() { return glassFrame(emulator::panel().glass()); }

emulator::Frame glassFrame(const emulator::Glass &glass) {
  emulator::Frame frame;
  for (int line = 0; line < kLines; ++line) {
    for (int byte = 0; byte < kBytesPerLine; ++byte) {
      frame[frameOffset(line, byte)] = byteOf(glass, line, byte);
    }
  }
  return frame;
}

support::GrayPicture visibleGlass(const emulator::Glass &glass) {
  const support::GrayPicture pictured = emulator::renderGlass(glass, 1);
  // The picture may begin at an earlier column than the visible glass. If it begins at column 0
  // and the glass at column 8, the first 8 rows are dropped.
  const int firstRow = glass.firstVisibleColumn - emulator::picturedColumns(glass).first;
  support::GrayPicture visible{pictured.width, glass.panel->visibleSources, {}};
  const auto from =
      pictured.pixels.begin() + static_cast<std::ptrdiff_t>(firstRow) * pictured.width;
  visible.pixels.assign(from, from + static_cast<std::ptrdiff_t>(visible.height) * visible.width);
  return visible;
}

}  // namespace tests
