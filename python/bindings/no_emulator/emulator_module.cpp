// The module for a real board: there is no glass to look at.
#include "emulator_module.h"

namespace py = pybind11;

namespace python {

void defineEmulatorModule(py::module_ &emulator) {
  emulator.attr("AVAILABLE") = false;
  emulator.attr("BOARD") = EPD_PYTHON_BOARD;
}

}  // namespace python
