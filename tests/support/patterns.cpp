/*
 * Builds test frames from simple arithmetic on the byte index, cut to eight bits, so a test can
 * work out the value expected at any place.
 */
#include "patterns.h"

#include "panel_terms.h"

namespace tests {

std::vector<std::uint8_t> patternFrame() { return patternFrame(kFrameBytes, kBytesPerLine); }

std::vector<std::uint8_t> patternFrame(std::size_t bytes, int bytesPerLine) {
  std::vector<std::uint8_t> frame(bytes);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // With 16-byte lines, a line starts 16 * 7 + 1 = 113 above the previous one, modulo 256.
    // Without the added line number the step would be 112, and lines would repeat after 16.
    frame[i] = static_cast<std::uint8_t>(i * 7 + i / static_cast<std::size_t>(bytesPerLine));
  }
  return frame;
}

std::vector<std::uint8_t> countingFrame() { return countingFrame(kFrameBytes); }

std::vector<std::uint8_t> countingFrame(std::size_t bytes) {
  std::vector<std::uint8_t> frame(bytes);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
  return frame;
}

std::vector<std::uint8_t> windowData(std::size_t bytes, std::uint8_t seed) {
  std::vector<std::uint8_t> data(bytes);
  // Seed 250 gives 250, 255, 4, 9: the sum wraps at 256.
  for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<std::uint8_t>(seed + i * 5);
  return data;
}

std::vector<std::uint8_t> filledFrame(std::uint8_t value) {
  return std::vector<std::uint8_t>(kFrameBytes, value);
}

}  // namespace tests
