// The library draws a dot's or a dot run's pixels straight into the area
// instead of dot by dot, so that huge circles finish quickly. This checks that
// the pixels are those of the plain algorithm, 16-bit wrap-around included.
#include <gtest/gtest.h>

#include <string>

#include "demo_canvas.h"
#include "epd_gui.h"
#include "heap_buffer.h"
#include "panel_terms.h"

namespace tests {
namespace {

bool insideArea(uint16_t x, uint16_t y) { return x <= Image.width && y <= Image.height; }

void plainCentredDot(uint16_t x, uint16_t y, uint16_t color, uint32_t size) {
  if (!insideArea(x, y) || size == 0) return;
  for (uint32_t i = 0; i < 2 * size - 1; ++i) {
    for (uint32_t j = 0; j < 2 * size - 1; ++j) {
      Gui_SetPixel(static_cast<uint16_t>(x + i - size), static_cast<uint16_t>(y + j - size), color);
    }
  }
}

void plainCircle(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color, uint32_t fill,
                 uint32_t width) {
  auto dot = [&](int32_t x, int32_t y) {
    plainCentredDot(static_cast<uint16_t>(x), static_cast<uint16_t>(y), color, width);
  };
  int32_t x = 0;
  int32_t y = radius;
  int32_t d = 1 - y;
  while (y > x) {
    if (fill == 0) {
      dot(xc + x, yc + y), dot(xc + y, yc + x), dot(xc - x, yc + y), dot(xc - y, yc + x);
      dot(xc - x, yc - y), dot(xc - y, yc - x), dot(xc + x, yc - y), dot(xc + y, yc - x);
    } else {
      // A dot centred outside the area draws nothing, so a run of dots on a
      // column or row outside it is skipped whole; otherwise one dot per s.
      const uint16_t right = static_cast<uint16_t>(xc + x), left = static_cast<uint16_t>(xc - x);
      const uint16_t below = static_cast<uint16_t>(yc + x), above = static_cast<uint16_t>(yc - x);
      for (int32_t s = x; s <= y && right <= Image.width; ++s)
        dot(right, yc + s), dot(right, yc - s);
      for (int32_t s = x; s <= y && left <= Image.width; ++s) dot(left, yc + s), dot(left, yc - s);
      for (int32_t s = x; s <= y && below <= Image.height; ++s)
        dot(xc + s, below), dot(xc - s, below);
      for (int32_t s = x; s <= y && above <= Image.height; ++s)
        dot(xc + s, above), dot(xc - s, above);
    }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

struct CircleCase {
  uint16_t x, y, radius;
  uint32_t fill, width;
};

const CircleCase kCircles[] = {
    {150, 25, 18, 0, 1},    {216, 25, 18, 1, 1},   {0, 0, 40, 1, 3},      {250, 128, 60, 1, 2},
    {125, 64, 300, 1, 1},   {10, 120, 700, 0, 5},  {3, 3, 200, 1, 4},     {125, 64, 65535, 0, 1},
    {125, 64, 65535, 1, 1}, {0, 128, 65535, 1, 2}, {250, 0, 65535, 0, 3},
};

TEST(CircleDrawing, MatchesThePlainDotByDotAlgorithm) {
  HeapBuffer drawn(kFrameBytes), reference(kFrameBytes);
  for (const CircleCase &c : kCircles) {
    SCOPED_TRACE("centre " + std::to_string(c.x) + "," + std::to_string(c.y) + " radius " +
                 std::to_string(c.radius) + " fill " + std::to_string(c.fill) + " width " +
                 std::to_string(c.width));
    drawn.fill(0xFF);
    reference.fill(0xFF);
    Image_Init(drawn.data(), kMemoryColumns, kLines, EPD_ROTATE_90, EPD_WHITE);
    Gui_Draw_Circle(c.x, c.y, c.radius, EPD_BLACK, c.fill, c.width);
    Gui_SelectImage(reference.data());
    plainCircle(c.x, c.y, c.radius, 0, c.fill, c.width);
    EXPECT_EQ(drawn, reference);
  }
}

}  // namespace
}  // namespace tests
