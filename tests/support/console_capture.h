// What a piece of code prints on standard output, line by line.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tests {

// The lines run prints, each without its newline but with its carriage return.
std::vector<std::string> consoleLinesOf(const std::function<void()> &run);

}  // namespace tests
