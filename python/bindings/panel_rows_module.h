// epaper.driver's general layer (epd_panel.h): the driver's table of panel
// rows, and the same operations as the fixed calls for any row of it.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void definePanelRows(pybind11::module_ &driver);

}  // namespace python
