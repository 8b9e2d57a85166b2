#include "gui_dots.h"

namespace gui {

void drawDots(const Painter &painter, Range xCentres, Range yCentres, uint32_t size,
              uint32_t style) {
  if (withinCoordinates(xCentres) && withinCoordinates(yCentres)) {
    if (coverOfDots(xCentres, Image.width, size, style) &&
        coverOfDots(yCentres, Image.height, size, style)) {
      painter.fill(xCentres, yCentres);
    }
    return;
  }
  Range xParts[2];
  Range yParts[2];
  const int xCount = wrappedParts(xCentres, xParts);
  const int yCount = wrappedParts(yCentres, yParts);
  for (int i = 0; i < xCount; ++i) {
    for (int j = 0; j < yCount; ++j) drawDots(painter, xParts[i], yParts[j], size, style);
  }
}

}  // namespace gui
