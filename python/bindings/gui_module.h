// epaper.gui: the drawing library's functions by their C names, with the fonts
// and the built-in pictures.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void defineGuiModule(pybind11::module_ &gui);

}  // namespace python
