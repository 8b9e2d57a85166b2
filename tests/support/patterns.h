// Frames whose bytes show where they went.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tests {

// Every byte differs from its neighbours and every line from the others, so a
// byte sent out of place or twice, or a frame that lands on other lines or
// other columns, shows.
std::vector<std::uint8_t> patternFrame();
// The same for a frame of another panel: bytes in lines of bytesPerLine.
std::vector<std::uint8_t> patternFrame(std::size_t bytes, int bytesPerLine);

// Byte i is i's low byte: line l, byte b reads as l * 16 + b.
std::vector<std::uint8_t> countingFrame();
// Byte i is i's low byte, for a frame of that many bytes.
std::vector<std::uint8_t> countingFrame(std::size_t bytes);

// Window data of exactly that many bytes, so that a read past them is caught
// by the sanitizer run; every byte differs from its neighbours.
std::vector<std::uint8_t> windowData(std::size_t bytes, std::uint8_t seed);

// A whole frame of one byte value.
std::vector<std::uint8_t> filledFrame(std::uint8_t value);

}  // namespace tests
