// Frames whose bytes show where they went.
#ifndef EPD_TESTS_SUPPORT_PATTERNS_H
#define EPD_TESTS_SUPPORT_PATTERNS_H

#include <cstdint>
#include <vector>

namespace epd_test {

// Every byte differs from its neighbours and every line from the others, so a
// byte sent out of place or twice, or a frame that lands on other lines or
// other columns, shows.
std::vector<std::uint8_t> patternFrame();

// Byte i is i's low byte: line l, byte b reads as l * 16 + b.
std::vector<std::uint8_t> countingFrame();

// A whole frame of one byte value.
std::vector<std::uint8_t> filledFrame(std::uint8_t value);

}  // namespace epd_test

#endif
