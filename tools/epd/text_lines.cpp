/*
 * Cuts the text at each newline in one pass; "a\r\n\r\nb" gives "a" and "b".
 */
#include "text_lines.h"

namespace tools::epd {

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    // After a last line without a newline this passes the size and ends the loop.
    start = end + 1;
  }
  return lines;
}

}  // namespace tools::epd
