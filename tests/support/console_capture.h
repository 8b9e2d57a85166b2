// What a piece of code prints on standard output, line by line.
#ifndef EPD_TESTS_SUPPORT_CONSOLE_CAPTURE_H
#define EPD_TESTS_SUPPORT_CONSOLE_CAPTURE_H

#include <functional>
#include <string>
#include <vector>

namespace epd_test {

// The lines run prints, each without its newline but with its carriage return.
std::vector<std::string> consoleLinesOf(const std::function<void()> &run);

}  // namespace epd_test

#endif
