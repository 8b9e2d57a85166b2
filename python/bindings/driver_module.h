// epaper.driver: the panel driver's functions by their C names.
#ifndef EPD_PYTHON_DRIVER_MODULE_H
#define EPD_PYTHON_DRIVER_MODULE_H

#include <pybind11/pybind11.h>

namespace epd_python {

void defineDriverModule(pybind11::module_ &driver);

}  // namespace epd_python

#endif
