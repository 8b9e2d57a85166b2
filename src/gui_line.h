// Lines of square dots along Bresenham's walk.
#pragma once

#include <stdint.h>

namespace drawing {

void drawLine(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
              uint32_t width, uint32_t style);

}  // namespace drawing
