// epaper.gui: the drawing library's functions by their C names, with the fonts
// and the built-in pictures.
#ifndef EPD_PYTHON_GUI_MODULE_H
#define EPD_PYTHON_GUI_MODULE_H

#include <pybind11/pybind11.h>

namespace epd_python {

void defineGuiModule(pybind11::module_ &gui);

}  // namespace epd_python

#endif
