// Lines of square dots along Bresenham's walk.
#pragma once

#include <stdint.h>

#include "epd_gui_image.h"

namespace drawing {

// A line's end points as one word, so that with the target the call's
// arguments stay in registers and Gui_Draw_Line passes them on in a jump.
struct LineEnds {
  uint16_t xStart;
  uint16_t yStart;
  uint16_t xEnd;
  uint16_t yEnd;
};

void drawLine(const GuiImage &target, LineEnds ends, uint16_t color, uint32_t width,
              uint32_t style);

}  // namespace drawing
