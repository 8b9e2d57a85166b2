// Whether a font's name can stand for its record and, with a suffix, its
// table in the sources and the header fontgen writes.
#pragma once

#include <string>

namespace tools::fontgen {

// Letters, digits and '_', not starting with a digit, and no keyword of C or
// C++, since C and C++ programs alike include the header.
bool isCIdentifier(const std::string &name);

}  // namespace tools::fontgen
