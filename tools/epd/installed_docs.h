// Where a page of the toolkit's docs is for the user running epd, so that a
// hint can name a file that is there.
#pragma once

#include <string>

namespace tools::epd {

// The page ("raspberry-pi.md") where it is installed beside this program, or,
// for a program run from its build tree, its place in the sources, in words.
std::string docsPage(const std::string &page);

}  // namespace tools::epd
