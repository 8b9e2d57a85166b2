// The C/C++ text of a picture: a constant byte array with a comment saying
// what made it, and the matching header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "memory_order.h"

namespace imaging {

struct ArrayText {
  std::string name;    // a C identifier
  std::string madeBy;  // the command line that made it
  const Layout *layout;
  // The grey mode's two planes of the layout's frame, back to back.
  bool greyPlanes = false;
};

std::string arraySource(const ArrayText &text, const std::vector<std::uint8_t> &bytes);
std::string arrayHeader(const ArrayText &text);

bool isIdentifier(const std::string &name);

}  // namespace imaging
