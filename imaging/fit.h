// --fit: a picture of any size scaled to fit a destination, aspect kept,
// centred on white.
#pragma once

#include "dither.h"
#include "memory_order.h"
#include "png_file.h"

namespace imaging {

// Where the scaled picture lies in the destination.
struct Placement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

Placement placementIn(const support::GrayPicture &source, int width, int height);

support::GrayPicture fitInto(const support::GrayPicture &source, int width, int height);

// Shrinking averages a thin dark line with the paper round it into a light
// grey that a threshold turns white: true when, of the dark share the source
// had, less than half is left as black in `bits` where the picture was placed.
bool fitLostLines(const support::GrayPicture &source, const Placement &placement, const Bits &bits,
                  const Quantise &quantise);

}  // namespace imaging
