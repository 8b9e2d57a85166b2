// The C/C++ text of a picture: a constant byte array with a comment saying
// what made it, the matching header, and reading such an array back.
#ifndef EPD_IMAGE_ARRAY_SOURCE_H
#define EPD_IMAGE_ARRAY_SOURCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "memory_order.h"

namespace epd_image {

struct ArrayText {
  std::string name;    // a C identifier
  std::string madeBy;  // the command line that made it
  const Layout *layout;
};

std::string arraySource(const ArrayText &text, const std::vector<std::uint8_t> &bytes);
std::string arrayHeader(const ArrayText &text);

bool isIdentifier(const std::string &name);

// The numbers between the first '{' after an '=' and the next '}' (of the
// array called name, when name is not empty): hex, decimal or octal literals
// separated by commas, comments skipped. False, with a reason naming the
// line, if anything else is there or a number is not a byte.
bool parseArraySource(const std::string &text, const std::string &name,
                      std::vector<std::uint8_t> &bytes, std::string &error);

}  // namespace epd_image

#endif
