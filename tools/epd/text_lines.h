// What a board or the driver printed, as lines.
#pragma once

#include <string>
#include <vector>

namespace tools::epd {

// The lines of text without their line ends (the driver's end in \r\n), and
// without empty lines.
std::vector<std::string> linesOf(const std::string &text);

}  // namespace tools::epd
