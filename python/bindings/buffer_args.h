// Frames, windows and drawing buffers from Python: any object with the buffer
// protocol (bytes, bytearray, memoryview, array), held for as long as the C
// side reads or writes it, and of exactly the size the C function uses.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>

namespace python {

// A buffer's bytes, contiguous; while this lives the object cannot be resized.
class HeldBuffer {
 public:
  HeldBuffer(const pybind11::object &object, bool writable);
  HeldBuffer(const HeldBuffer &) = delete;
  HeldBuffer &operator=(const HeldBuffer &) = delete;
  ~HeldBuffer();

  std::size_t size() const { return static_cast<std::size_t>(view_.len); }
  std::uint8_t *bytes() const { return static_cast<std::uint8_t *>(view_.buf); }

 private:
  Py_buffer view_{};
};

// The held bytes; a ValueError such as "frame must be 4000 bytes, not 3999"
// unless there are exactly `expected` of them.
std::uint8_t *sizedBytes(const HeldBuffer &held, std::size_t expected, const char *what);

}  // namespace python
