// _epaper.emulator: what the emulated panel shows, for tests and screen
// design. Built for every board; only the emulator board has a glass.
#ifndef EPD_PYTHON_EMULATOR_MODULE_H
#define EPD_PYTHON_EMULATOR_MODULE_H

#include <pybind11/pybind11.h>

namespace epd_python {

void defineEmulatorModule(pybind11::module_ &emulator);

}  // namespace epd_python

#endif
