// The picture conversion of epd-image for the Python side: grey or colour
// pixels to the bytes of a frame, the whole glass or a picture placed on it.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void defineConversion(pybind11::module_ &module);

}  // namespace python
