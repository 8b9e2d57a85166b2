// The glass as a picture of the pictured columns F to F + N - 1 (see
// pictured_columns.h; 0 to 127 on the 2.13-inch panel unless the glass starts
// past column 6) over its lines 0 to L (249 on the 2.13), in one of two views:
// - landscape: memory line Y is picture column L - Y, memory column X is
//   picture row X - F. Our initialisations fill memory from the last line
//   down, so the first row of a frame (drawing column 0 of a frame drawn with
//   rotation 90 and the default mirror) is the picture's left edge and the
//   frame reads the right way round;
// - portrait: the landscape picture turned a quarter clockwise (memory line Y
//   is picture row L - Y, memory column X is picture column F + N - 1 - X),
//   where a frame drawn with rotation 0 and the default mirror reads the right
//   way round.
#pragma once

#include "emulator_types.h"
#include "png_file.h"

namespace emulator {

// Grey levels for the memory columns that are not on the glass: still readable,
// plainly not part of what the panel shows.
constexpr std::uint8_t kHiddenWhite = 200;
constexpr std::uint8_t kHiddenBlack = 72;

// Largest enlargement honoured; beyond it a picture would run to hundreds of
// megabytes for no gain.
constexpr int kMaxScale = 16;

// Each panel pixel becomes a scale x scale square (scale clamped to
// 1..kMaxScale).
support::GrayPicture renderGlass(const Glass &glass, int scale, View view = View::Landscape);

// What changed from `before` to `after`: pixels that turned black and pixels
// that turned white each in a colour of their own, over a faint copy of the
// glass after; the columns off the glass are left blank.
support::RgbPicture renderDifference(const Glass &before, const Glass &after, int scale,
                                     View view = View::Landscape);

int clampedScale(int scale);

}  // namespace emulator
