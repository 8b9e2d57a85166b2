// What the emulated panel's glass shows, read in memory terms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "emulator_types.h"
#include "png_file.h"

namespace tests {

// The glass keeps what was driven on all of the controller's 176 source
// columns: lines of 22 bytes, of which a frame sent whole fills the first 16.
constexpr int kGlassLineBytes = 22;

// Where byte `byte` of line `line` sits in the glass's lines.
constexpr std::size_t glassOffset(int line, int byte) {
  return static_cast<std::size_t>(line) * kGlassLineBytes + static_cast<std::size_t>(byte);
}

// Byte `byte` (0 to 21) of memory line `line` as the glass shows it now.
std::uint8_t glassByte(int line, int byte);

// The first 16 bytes of each of the glass's lines, in a frame's layout: where
// a frame sent whole shows. Of the glass now, or of one a refresh left.
emulator::Frame glassFrame();
emulator::Frame glassFrame(const emulator::Glass &glass);

// What any panel's glass shows, landscape (as the emulator pictures it), one
// byte a pixel, 0 black and 255 white: the panel's lines across, its visible
// columns down, without the memory columns that are not on the glass.
support::GrayPicture visibleGlass(const emulator::Glass &glass);

}  // namespace tests
