/*
 * Copies bytes out of the emulated glass, either the panel's current one or one passed in, into
 * the narrower layout of a frame.
 */
#include "glass_reading.h"

#include "panel_emulator.h"
#include "panel_terms.h"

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

}  // namespace epd_test
