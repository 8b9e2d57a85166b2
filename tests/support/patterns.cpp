/*
 * Builds test frames of kFrameBytes bytes from simple formulas on the byte index.
 */
#include "patterns.h"

#include "panel_terms.h"

namespace epd_test {

std::vector<std::uint8_t> patternFrame() {
  std::vector<std::uint8_t> frame(kFrameBytes);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // Each line starts 113 above the last, modulo 256; 113 is odd, so no start repeats within 250
    // lines.
    frame[i] = static_cast<std::uint8_t>(i * 7 + i / kBytesPerLine);
  }
  return frame;
}

std::vector<std::uint8_t> countingFrame() {
  std::vector<std::uint8_t> frame(kFrameBytes);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
  return frame;
}

std::vector<std::uint8_t> filledFrame(std::uint8_t value) {
  return std::vector<std::uint8_t>(kFrameBytes, value);
}

}  // namespace epd_test
