// A 128 x 250 frame buffer set up as the demo does (rotation 90, mirror 1), so
// drawing column x is buffer row x and drawing row y is bit y of that row.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "epd_gui.h"
#include "heap_buffer.h"
#include "panel_terms.h"

namespace tests {

using Pixel = std::pair<int, int>;  // (x, y) in drawing coordinates
using PixelSet = std::set<Pixel>;

class DemoCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    Image_Init(buffer_.data(), kMemoryColumns, kLines, EPD_ROTATE_90, EPD_WHITE);
  }

  bool isBlack(int x, int y) const { return !isWhiteAt(buffer_.data(), x, y); }

  PixelSet blackPixels() const {
    PixelSet pixels;
    for (int x = 0; x < kLandscapeWidth; ++x) {
      for (int y = 0; y < kLandscapeHeight; ++y) {
        if (isBlack(x, y)) pixels.insert({x, y});
      }
    }
    return pixels;
  }

  HeapBuffer buffer_{kFrameBytes, kWhite};
};

// Every pixel of the inclusive rectangle.
inline PixelSet rectangle(int x0, int y0, int x1, int y1) {
  PixelSet pixels;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) pixels.insert({x, y});
  }
  return pixels;
}

}  // namespace tests
