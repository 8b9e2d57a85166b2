// Reads the input as C text with epd-image's array reader: no input may crash
// it, a refusal is one line, and whatever it reads comes back the same from
// the source epd-image writes for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "array_reader.h"
#include "array_source.h"
#include "memory_order.h"

namespace {

// The first byte picks the array asked for: the first one, or one by name.
const char *const kNames[] = {"", "a", "gImage_1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  const std::string name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
  const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!imaging::parseArraySource(text, name, bytes, error)) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (bytes.empty()) return 0;
  // As a window of one-byte lines: any count of bytes is one.
  const imaging::Layout layout{imaging::Destination::Window, static_cast<int>(bytes.size()), 8, 1};
  const std::string again = imaging::arraySource({"a", "fuzz", &layout}, bytes);
  std::vector<std::uint8_t> reread;
  if (!imaging::parseArraySource(again, "a", reread, error) || reread != bytes) std::abort();
  return 0;
}
