// epaper.driver's grey layer (epd_grey.h): grey mode on a panel row, its
// frames shown, and black and white again.
#ifndef EPD_PYTHON_GREY_MODULE_H
#define EPD_PYTHON_GREY_MODULE_H

#include <pybind11/pybind11.h>

namespace epd_python {

void defineGreyModule(pybind11::module_ &driver);

}  // namespace epd_python

#endif
