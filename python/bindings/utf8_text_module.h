// epaper.gui's UTF-8 text calls (epd_text.h): the fonts with their extension
// glyphs, drawing, measuring and laying text out in a box.
#ifndef EPD_PYTHON_UTF8_TEXT_MODULE_H
#define EPD_PYTHON_UTF8_TEXT_MODULE_H

#include <pybind11/pybind11.h>

namespace epd_python {

void defineUtf8Text(pybind11::module_ &gui);

}  // namespace epd_python

#endif
