// --fit: a picture of any size scaled to fit a destination, aspect kept,
// centred on white.
#ifndef EPD_IMAGE_FIT_H
#define EPD_IMAGE_FIT_H

#include "dither.h"
#include "memory_order.h"
#include "png_file.h"

namespace epd_image {

// Where the scaled picture lies in the destination.
struct Placement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

Placement placementIn(const epd::GrayPicture &source, int width, int height);

epd::GrayPicture fitInto(const epd::GrayPicture &source, int width, int height);

// Shrinking averages a thin dark line with the paper round it into a light
// grey that a threshold turns white: true when, of the dark share the source
// had, less than half is left as black in `bits` where the picture was placed.
bool fitLostLines(const epd::GrayPicture &source, const Placement &placement, const Bits &bits,
                  const Quantise &quantise);

}  // namespace epd_image

#endif
