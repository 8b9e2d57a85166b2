// What a board or the driver printed, as lines.
#ifndef EPD_SHELL_TEXT_LINES_H
#define EPD_SHELL_TEXT_LINES_H

#include <string>
#include <vector>

namespace epd_shell {

// The lines of text without their line ends (the driver's end in \r\n), and
// without empty lines.
std::vector<std::string> linesOf(const std::string &text);

}  // namespace epd_shell

#endif
