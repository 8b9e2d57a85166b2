// _epaper, the compiled part of the Python module epaper.
#include <pybind11/pybind11.h>

#include "board_failure.h"
#include "conversion_module.h"
#include "driver_module.h"
#include "emulator_module.h"
#include "epd_panel_care.h"
#include "epd_report.h"
#include "gui_module.h"
#include "panel_faults.h"
#include "panel_lock.h"
#include "picture_reading.h"
#include "record_module.h"

namespace py = pybind11;

PYBIND11_MODULE(_epaper, module) {
  module.doc() = "The compiled part of epaper; use epaper and its modules instead.";
  // A board that cannot reach the panel must not end the interpreter: its
  // failure becomes an exception, and the program's clean-up runs. The
  // driver's console lines would mix into what the program prints; its faults
  // are raised instead (epaper.verbose brings the lines back).
  epd_board_report_failures(1);
  EPD_Console_Quiet(1);
  python::definePanelErrors(module);
  python::definePanelLock(module);
  py::module_ driver = module.def_submodule("driver");
  python::defineDriverModule(driver);
  py::module_ gui = module.def_submodule("gui");
  python::defineGuiModule(gui);
  py::module_ emulator = module.def_submodule("emulator");
  python::defineEmulatorModule(emulator);
  python::defineConversion(module);
  python::definePictureReading(module);
  python::defineRecordModule(module);
  module.attr("PARTIAL_UPDATES_PER_FULL_REFRESH") = static_cast<int>(EPD_PARTIALS_PER_FULL_REFRESH);
  module.attr("VERSION") = EPD_PYTHON_VERSION;
}
