// Grey to black and white: a plain threshold, or error diffusion, which keeps
// the average grey of an area as a density of black dots.
#pragma once

#include <string>
#include <vector>

#include "memory_order.h"
#include "png_file.h"

namespace imaging {

enum class Dither { Threshold, FloydSteinberg, Atkinson };

constexpr int kDefaultThreshold = 128;

struct Quantise {
  Dither dither = Dither::Threshold;
  // Threshold and Atkinson: greys at or above it are white. Floyd-Steinberg,
  // as Pillow's convert("1"): only greys above it (with their error) are white.
  int threshold = kDefaultThreshold;
  bool invert = false;  // swap black and white first
};

// The dithering modes' names: the one list that epd-image's and epd's
// --dither, their help and the Python module's dither= take them from.
struct DitherName {
  const char *name;
  Dither dither;
};
extern const DitherName kDitherNames[3];

const char *ditherName(Dither dither);
// The names from `first` on, round the list.
std::vector<std::string> ditherNamesFrom(Dither first);

// Pictures are mostly photos and screenshots, whose greys a threshold would
// flatten; Floyd-Steinberg is also what Pillow uses, so a picture looks the
// same through epd, the Python module and Pillow. (epd-image's arrays are
// mostly line art, which keeps Quantise's threshold.)
constexpr Dither kPictureDither = Dither::FloydSteinberg;

Bits toBits(const support::GrayPicture &grey, const Quantise &quantise);

}  // namespace imaging
