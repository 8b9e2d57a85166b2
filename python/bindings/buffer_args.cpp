/*
 * Ties a Python buffer's hold to a C++ scope and checks its length before handing out its bytes.
 */
#include "buffer_args.h"

#include <string>

namespace py = pybind11;

namespace python {

HeldBuffer::HeldBuffer(const py::object &object, bool writable) {
  if (PyObject_GetBuffer(object.ptr(), &view_, writable ? PyBUF_WRITABLE : PyBUF_SIMPLE) != 0) {
    throw py::error_already_set();
  }
}

// Does not run when the constructor threw, so a view that was never filled is not released. Needs
// the GIL.
HeldBuffer::~HeldBuffer() { PyBuffer_Release(&view_); }

std::uint8_t *sizedBytes(const HeldBuffer &held, std::size_t expected, const char *what) {
  if (held.size() != expected) {
    throw py::value_error(std::string(what) + " must be " + std::to_string(expected) +
                          " bytes, not " + std::to_string(held.size()));
  }
  return held.bytes();
}

}  // namespace python
