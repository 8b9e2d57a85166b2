// _epaper.emulator: what the emulated panel shows, for tests and screen
// design. Built for every board; only the emulator board has a glass.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void defineEmulatorModule(pybind11::module_ &emulator);

}  // namespace python
