// The clock digits and colon of the built-in window pictures: pen strokes on a
// unit box, drawn at any size.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace artwork {

// Where a digit's strokes go: the box their centre lines span, and the pen.
struct DigitBox {
  double left;
  double top;
  double right;
  double bottom;
  std::uint32_t pen;
};

void drawDigit(Canvas &canvas, int digit, const DigitBox &box);
// Two round dots at the heights that sit between a digit's bowls.
void drawColon(Canvas &canvas, const DigitBox &box, int dotRadius);

}  // namespace artwork
