// Pictures as the C tools read them, for the Python side: PNG and JPEG files
// through epd-image's reader, and Pillow's 16- and 32-bit grey modes to 8 bits.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void definePictureReading(pybind11::module_ &module);

}  // namespace python
