// Grey to black and white: a plain threshold, or error diffusion, which keeps
// the average grey of an area as a density of black dots.
#ifndef EPD_IMAGE_DITHER_H
#define EPD_IMAGE_DITHER_H

#include "memory_order.h"
#include "png_file.h"

namespace epd_image {

enum class Dither { Threshold, FloydSteinberg, Atkinson };

constexpr int kDefaultThreshold = 128;

struct Quantise {
  Dither dither = Dither::Threshold;
  // Threshold and Atkinson: greys at or above it are white. Floyd-Steinberg,
  // as Pillow's convert("1"): only greys above it (with their error) are white.
  int threshold = kDefaultThreshold;
  bool invert = false;  // swap black and white first
};

// Each mode's word, as epd-image's --dither and the Python module take it.
struct DitherName {
  const char *name;
  Dither dither;
};
extern const DitherName kDitherNames[3];

Bits toBits(const epd::GrayPicture &grey, const Quantise &quantise);

}  // namespace epd_image

#endif
