// The panel's memory in the tests' own words: 250 gate lines of 16 bytes, one
// bit per pixel, a set bit white. Written here apart from the driver's and the
// emulator's constants, so that a test states the panel rather than agreeing
// with the code under test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tests {

constexpr int kBytesPerLine = 16;
constexpr int kLines = 250;
constexpr int kLastLine = kLines - 1;
constexpr int kLastByte = kBytesPerLine - 1;
constexpr std::size_t kFrameBytes = kBytesPerLine * kLines;
// Memory columns across a line; the glass shows the first 122 of them.
constexpr int kMemoryColumns = kBytesPerLine * 8;
constexpr int kColumnsOnGlass = 122;
// Memory columns the glass does not show.
constexpr int kHiddenColumns = kMemoryColumns - kColumnsOnGlass;

// The panel turned a quarter, as the demo draws on it: memory lines run across
// and memory columns down, so the glass shows the top kGlassRows of the
// landscape rows.
constexpr int kLandscapeWidth = kLines;
constexpr int kLandscapeHeight = kMemoryColumns;
constexpr int kGlassRows = kColumnsOnGlass;

// Eight pixels of one colour.
constexpr std::uint8_t kWhite = 0xFF;
constexpr std::uint8_t kBlack = 0x00;

// Virtual time is counted in ns.
constexpr std::uint64_t kMs = 1'000'000;

// Where byte `byte` of line `line` sits in 250 lines of 16 bytes: a frame
// buffer's rows, a controller memory's lines or the glass's.
constexpr std::size_t frameOffset(int line, int byte) {
  return static_cast<std::size_t>(line) * kBytesPerLine + static_cast<std::size_t>(byte);
}

// Whether bit `column` of line `line` (counted from the first byte's most
// significant bit) is white.
inline bool isWhiteAt(const std::uint8_t *frame, int line, int column) {
  return (frame[frameOffset(line, column / 8)] & (0x80 >> (column % 8))) != 0;
}

}  // namespace tests
