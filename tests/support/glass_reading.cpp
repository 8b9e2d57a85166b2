#include "glass_reading.h"

#include "glass_render.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "pictured_columns.h"

namespace epd_test {
namespace {

std::uint8_t byteOf(const epdemu::Glass &glass, int line, int byte) {
  return glass.sources[glassOffset(line, byte)];
}

}  // namespace

std::uint8_t glassByte(int line, int byte) { return byteOf(epdemu::panel().glass(), line, byte); }

epdemu::Frame glassFrame() { return glassFrame(epdemu::panel().glass()); }

epdemu::Frame glassFrame(const epdemu::Glass &glass) {
  epdemu::Frame frame;
  for (int line = 0; line < kLines; ++line) {
    for (int byte = 0; byte < kBytesPerLine; ++byte) {
      frame[frameOffset(line, byte)] = byteOf(glass, line, byte);
    }
  }
  return frame;
}

epd::GrayPicture visibleGlass(const epdemu::Glass &glass) {
  const epd::GrayPicture pictured = epdemu::renderGlass(glass, 1);
  const int firstRow = glass.firstVisibleColumn - epdemu::picturedColumns(glass).first;
  epd::GrayPicture visible{pictured.width, glass.panel->visibleSources, {}};
  const auto from =
      pictured.pixels.begin() + static_cast<std::ptrdiff_t>(firstRow) * pictured.width;
  visible.pixels.assign(from, from + static_cast<std::ptrdiff_t>(visible.height) * visible.width);
  return visible;
}

}  // namespace epd_test
