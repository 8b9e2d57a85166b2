// Circles by the midpoint algorithm, outlined or filled with square dots.
#pragma once

#include <stdint.h>

#include "epd_gui_image.h"

namespace drawing {

void drawCircleOutline(const GuiImage &target, uint16_t xc, uint16_t yc, uint16_t radius,
                       uint16_t color, uint32_t width);
void drawFilledCircle(const GuiImage &target, uint16_t xc, uint16_t yc, uint16_t radius,
                      uint16_t color, uint32_t width);

}  // namespace drawing
