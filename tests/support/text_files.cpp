/*
 * Reads files through stream iterators and splits text with getline.
 */
#include "text_files.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace epd_test {

std::string fileText(const std::string &path) {
  // Binary mode keeps line ends untranslated.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // Only the newline is removed; a carriage return before it stays.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace epd_test
