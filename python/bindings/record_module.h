// _epaper.Record: the host's record of the panel (epd_record.h), kept from
// one process to the next, for Panel: what the glass and the memories held
// when the last program left them, and the changed region of a new frame.
#pragma once

#include <pybind11/pybind11.h>

namespace python {

void defineRecordModule(pybind11::module_ &module);

}  // namespace python
