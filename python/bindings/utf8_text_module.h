// epaper.gui's UTF-8 text calls (epd_text.h): the fonts with their extension
// glyphs, drawing, measuring and laying text out in a box.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void defineUtf8Text(pybind11::module_ &gui);

}  // namespace python
