// The picture conversion of epd-image for the Python side: grey or colour
// pixels to the bytes of a frame, the whole glass or a picture placed on it.
#ifndef EPD_PYTHON_CONVERSION_MODULE_H
#define EPD_PYTHON_CONVERSION_MODULE_H

#include <pybind11/pybind11.h>

namespace epd_python {

void defineConversion(pybind11::module_ &module);

}  // namespace epd_python

#endif
