// Pictures as the C tools read them, for the Python side: PNG and JPEG files
// through epd-image's reader, and Pillow's 16- and 32-bit grey modes to 8 bits.
#ifndef EPD_PYTHON_PICTURE_READING_H
#define EPD_PYTHON_PICTURE_READING_H

#include <pybind11/pybind11.h>

namespace epd_python {

void definePictureReading(pybind11::module_ &module);

}  // namespace epd_python

#endif
