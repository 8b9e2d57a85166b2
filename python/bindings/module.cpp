// _epaper, the compiled part of the Python module epaper.
#include <pybind11/pybind11.h>

#include "clock.h"
#include "conversion_module.h"
#include "driver_module.h"
#include "emulator_module.h"
#include "gui_module.h"

namespace py = pybind11;

// Runs when _epaper is imported; an exception from a define function makes the import fail.
PYBIND11_MODULE(_epaper, module) {
  module.doc() = "The compiled part of epaper; use epaper and its modules instead.";
  // def_submodule also stores the submodule as an attribute of module, so it outlives this local
  // handle.
  py::module_ driver = module.def_submodule("driver");
  epd_python::defineDriverModule(driver);
  py::module_ gui = module.def_submodule("gui");
  epd_python::defineGuiModule(gui);
  py::module_ emulator = module.def_submodule("emulator");
  epd_python::defineEmulatorModule(emulator);
  epd_python::defineConversion(module);
  module.attr("PARTIAL_UPDATES_PER_FULL_REFRESH") =
      static_cast<int>(CLOCK_PARTIALS_PER_FULL_REFRESH);
}
