// A grey picture of noise for the conversion's tests: every pixel differs
// from its neighbours, so each sum, rounding and error shows, up to the last
// column and the last row.
#pragma once

#include <cstdint>

#include "png_file.h"

namespace tests {

inline support::GrayPicture noise(int width, int height, std::uint32_t seed) {
  support::GrayPicture picture{width, height, {}};
  for (int i = 0; i < width * height; ++i) {
    seed = seed * 1664525u + 1013904223u;
    picture.pixels.push_back(static_cast<std::uint8_t>(seed >> 24));
  }
  return picture;
}

}  // namespace tests
