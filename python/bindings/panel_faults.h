// The driver's faults as Python exceptions: epaper.PanelError and a class for
// each kind, in the driver's words for what failed and what to do about it.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "epd_report.h"

namespace python {

// What a driver call left behind: its fault, and for a board failure the
// board's own line when it gave one.
struct CallFault {
  EPD_Fault fault = EPD_FAULT_NONE;
  std::string boardLine;
};

// The exception classes, as the module's attributes.
void definePanelErrors(pybind11::module_ &module);

// Raises the fault's exception (the GIL held); returns for EPD_FAULT_NONE.
void raiseFault(const CallFault &fault);

}  // namespace python
