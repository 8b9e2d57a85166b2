// A memory write's window in the terms a user reads it: memory (byte columns
// and lines) and landscape (the glass picture's columns and rows, before
// scaling: picture column = the glass's last line (249 on the 2.13-inch
// panel) - line, picture row = memory column less the first pictured one).
#pragma once

#include <string>

#include "emulator_types.h"
#include "pictured_columns.h"

namespace emulator {

// The part of the window on the picture (all the pictured columns, the hidden
// ones too); width 0 when it lies beyond them or the glass's lines.
struct LandscapeBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
LandscapeBox landscapeBox(const WrittenWindow &window, const PicturedColumns &columns);

// "0x24 bytes 8-15, lines 100-131 (256 bytes) = landscape x 118-149, y 64-127";
// in the portrait view (the landscape picture turned a quarter clockwise)
// "= portrait x 0-63, y 118-149"; "= off the glass" when none of it is on the
// picture.
std::string writtenWindowText(const WrittenWindow &window, const PicturedColumns &columns,
                              View view = View::Landscape);

}  // namespace emulator
