// Reading a byte array back from C or C++ text, exactly: the arrays
// epd-image writes and the common ways of writing such an array by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

// The values of the first array defined in text (NAME[SIZE] = { ... } or
// NAME[] = { ... }), or of the one called name when name is not empty.
// Comments, strings and character constants are read as C reads them, so an
// array in a comment is not taken. A value is an integer constant (decimal,
// octal, hex or binary, with an optional u, l or ll suffix) or a character
// constant ('a', '\n', '\x1F', '\033'), from 0 to 255; values are separated
// by commas, a last comma allowed; a declared size must be the count. False,
// with a reason naming the line and column, for anything else.
bool parseArraySource(const std::string &text, const std::string &name,
                      std::vector<std::uint8_t> &bytes, std::string &error);

}  // namespace imaging
