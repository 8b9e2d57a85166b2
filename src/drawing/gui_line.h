// Lines of square dots along Bresenham's walk.
#ifndef GUI_LINE_H
#define GUI_LINE_H

#include <stdint.h>

#include "epd_gui_image.h"

namespace gui {

void drawLine(const GuiImage &target, uint16_t xStart, uint16_t yStart, uint16_t xEnd,
              uint16_t yEnd, uint16_t color, uint32_t width, uint32_t style);

}  // namespace gui

#endif
