/*
 * Turns compact golden texts into token lists and compares them with a recorded stream. Expected
 * streams are expanded, joined if they come in parts, and then matched token by token, with a
 * failure showing the tokens around the first difference.
 */
#include "golden_stream.h"

#include <cstdio>
#include <sstream>

namespace tests {

Tokens golden(const std::string &text, const std::uint8_t *frame, std::size_t frameBytes) {
  Tokens tokens;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (word == "frame") {
      char token[8];
      for (std::size_t i = 0; i < frameBytes; ++i) {
        std::snprintf(token, sizeof token, "D%02X", frame[i]);
        tokens.push_back(token);
      }
      continue;
    }
    const std::size_t star = word.find('*');
    // std::stoi throws when no number follows the star, so a malformed golden text ends the test
    // instead of matching something else.
    const int repeat = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
    // "DFF*3" adds "DFF" three times. Without a star the position is npos, and substr then keeps
    // the whole word.
    tokens.insert(tokens.end(), repeat, word.substr(0, star));
  }
  return tokens;
}

Tokens concat(std::initializer_list<Tokens> parts) {
  Tokens all;
  for (const Tokens &part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

testing::AssertionResult sameStream(const Tokens &actual, const Tokens &expected) {
  auto around = [](const Tokens &tokens, std::size_t at) {
    std::string text;
    // The index is unsigned, so subtracting 4 near the start would wrap round. A difference at
    // token 10 shows tokens 6 to 15, with token 10 in brackets.
    const std::size_t from = at < 4 ? 0 : at - 4;
    for (std::size_t i = from; i < tokens.size() && i < at + 6; ++i) {
      text += (i == at ? "[" : "") + tokens[i] + (i == at ? "] " : " ");
    }
    return text;
  };
  std::size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  if (i == actual.size() && i == expected.size()) return testing::AssertionSuccess();
  // When one stream is a prefix of the other there is no differing pair to show, so the two length
  // cases are handled before the general one.
  if (i == expected.size()) {
    return testing::AssertionFailure() << "left over after the " << expected.size()
                                       << " expected tokens: " << around(actual, i);
  }
  if (i == actual.size()) {
    return testing::AssertionFailure() << "stream stops after " << actual.size()
                                       << " tokens; expected next: " << around(expected, i);
  }
  return testing::AssertionFailure()
         << "token " << i << " differs\n  actual:   " << around(actual, i)
         << "\n  expected: " << around(expected, i);
}

}  // namespace tests
