// epaper.driver: the panel driver's functions by their C names.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void defineDriverModule(pybind11::module_ &driver);

}  // namespace python
