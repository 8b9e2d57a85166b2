// epaper.driver's general layer (epd_panel.h): the driver's table of panel
// rows, and the same operations as the fixed calls for any row of it.
#ifndef EPD_PYTHON_PANEL_ROWS_MODULE_H
#define EPD_PYTHON_PANEL_ROWS_MODULE_H

#include <pybind11/pybind11.h>

namespace epd_python {

void definePanelRows(pybind11::module_ &driver);

}  // namespace epd_python

#endif
