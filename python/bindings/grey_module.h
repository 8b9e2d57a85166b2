// epaper.driver's grey layer (epd_grey.h): grey mode on a panel row, its
// frames shown, and black and white again.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void defineGreyModule(pybind11::module_ &driver);

}  // namespace python
