#include "glass_reading.h"

#include "panel_emulator.h"
#include "panel_terms.h"

namespace epd_test {

std::uint8_t glassByte(int line, int byte) {
  return epdemu::panel().glass().pixels[frameOffset(line, byte)];
}

}  // namespace epd_test
