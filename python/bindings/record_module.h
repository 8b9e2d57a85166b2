// _epaper.Record: the host's record of the panel (epd_record.h), kept from
// one process to the next, for Panel: what the glass and the memories held
// when the last program left them, and the changed region of a new frame.
#ifndef EPD_PYTHON_RECORD_MODULE_H
#define EPD_PYTHON_RECORD_MODULE_H

#include <pybind11/pybind11.h>

namespace epd_python {

void defineRecordModule(pybind11::module_ &module);

}  // namespace epd_python

#endif
