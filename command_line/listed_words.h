// Words as a sentence lists them: "a", "a or b", "a, b or c".
#pragma once

#include <string>
#include <vector>

namespace command_line {

// conjunction is "and" or "or".
inline std::string listed(const std::vector<std::string> &words, const char *conjunction) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? std::string(" ") + conjunction + " " : ", ";
    text += words[i];
  }
  return text;
}

}  // namespace command_line
