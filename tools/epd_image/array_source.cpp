/*
 * Turns picture bytes into C text and such text back into bytes. The source and the header take
 * their size and description from the same layout, so the two agree. Reading finds the opening
 * brace first, then takes numbers one at a time, carrying a line count along for the error
 * messages.
 */
#include "array_source.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace epd_image {
namespace {

constexpr int kBytesPerSourceLine = 16;
constexpr unsigned long kLargestByte = 255;

std::string destinationText(const Layout &layout) {
  const std::string size = layout.describe() + " landscape, ";
  if (layout.destination == Destination::Frame) {
    return size + "for the frame writes: " + std::to_string(layout.width) + " lines of " +
           std::to_string(layout.lineBytes()) + " bytes";
  }
  return size + "for the window operations: " + std::to_string(layout.width) + " lines of " +
         std::to_string(layout.height) + " pixels a window";
}

// The size comes from the layout, not from the bytes written, so a caller of arraySource has to
// pass as many bytes as the layout holds.
std::string declaration(const ArrayText &text) {
  return "const uint8_t " + text.name + "[" + std::to_string(text.layout->totalBytes()) + "]";
}

std::string hexByte(std::uint8_t value) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "0x%02X", value);
  return digits;
}

std::string upperCase(std::string text) {
  // The cast matters: toupper is undefined for a negative char.
  for (char &c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Skips white space and comments from `at`, counting lines.
void skipBlanks(const std::string &text, std::size_t &at, int &line) {
  while (at < text.size()) {
    if (text[at] == '\n') ++line;
    if (std::isspace(static_cast<unsigned char>(text[at]))) {
      ++at;
    } else if (text.compare(at, 2, "//") == 0) {
      // Stops on the newline, not after it, so that the next round counts the line.
      at = text.find('\n', at);
      if (at == std::string::npos) at = text.size();
    } else if (text.compare(at, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", at + 2);
      // A comment that is never closed runs to the end of the text, which parseArraySource then
      // reports as a missing brace.
      const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
      for (std::size_t i = at; i < stop; ++i) line += text[i] == '\n';
      at = stop;
    } else {
      return;
    }
  }
}

bool isIdentifierCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where "name[" begins, name a whole word, in the first definition of it
// (a declaration has no '=' before its ';').
std::size_t findDefinition(const std::string &text, const std::string &name) {
  // For "image", "myimage[" fails on the character before it and "image2[" on the one after it;
  // the search then goes on one character further.
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if (at > 0 && isIdentifierCharacter(text[at - 1])) continue;
    const std::size_t bracket = text.find_first_not_of(" \t", after);
    if (bracket == std::string::npos || text[bracket] != '[') continue;
    const std::size_t end = text.find_first_of("=;", bracket);
    if (end != std::string::npos && text[end] == '=') return at;
  }
  return std::string::npos;
}

}  // namespace

bool isIdentifier(const std::string &name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!isIdentifierCharacter(c)) return false;
  }
  return true;
}

std::string arraySource(const ArrayText &text, const std::vector<std::uint8_t> &bytes) {
  // In C++ a const array at file level is local to its file; extern "C" on the definition gives it
  // external linkage, so the header's declaration can reach it.
  std::string out = "// Made by epd-image: " + text.madeBy + "\n// " +
                    destinationText(*text.layout) + ", set bit white.\n" +
                    "#include <stdint.h>\n\n#ifdef __cplusplus\nextern \"C\"\n#endif\n" +
                    declaration(text) + " = {\n";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += i % kBytesPerSourceLine == 0 ? "    " : " ";
    out += hexByte(bytes[i]) + ",";
    // Ends a line after 16 values or after the last one: 18 bytes make lines of 16 and 2. The last
    // value keeps its comma, which an initialiser allows.
    if (i % kBytesPerSourceLine == kBytesPerSourceLine - 1 || i + 1 == bytes.size()) out += "\n";
  }
  return out + "};\n";
}

std::string arrayHeader(const ArrayText &text) {
  const std::string guard = upperCase(text.name) + "_H";
  return "// Made by epd-image: " + text.madeBy + "\n#ifndef " + guard + "\n#define " + guard +
         "\n#include <stdint.h>\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n// " +
         destinationText(*text.layout) + ", set bit white.\nextern " + declaration(text) +
         ";\n#ifdef __cplusplus\n}\n#endif\n#endif\n";
}

bool parseArraySource(const std::string &text, const std::string &name,
                      std::vector<std::uint8_t> &bytes, std::string &error) {
  // Without a name the search starts at the top, so the first '=' and the next '{' decide which
  // array is read.
  const std::size_t named = name.empty() ? 0 : findDefinition(text, name);
  if (named == std::string::npos) {
    error = "no array " + name + " defined";
    return false;
  }
  const std::size_t equals = text.find('=', named);
  const std::size_t open = equals == std::string::npos ? equals : text.find('{', equals);
  if (open == std::string::npos) {
    error = "no array initialiser (= { ... }) found";
    return false;
  }
  int line = 1;
  // Counts the lines before the brace, from 1, so that errors give the line in the whole file.
  for (std::size_t i = 0; i < open; ++i) line += text[i] == '\n';
  std::size_t at = open + 1;
  // Emptied once here; on a later failure bytes still holds the values read up to then.
  bytes.clear();
  for (;;) {
    skipBlanks(text, at, line);
    if (at >= text.size()) {
      error = "line " + std::to_string(line) + ": the array has no closing }";
      return false;
    }
    if (text[at] == '}') return true;
    const char *start = text.c_str() + at;
    char *end = nullptr;
    // Base 0 reads 0x1F, 31 and 037 all as 31. strtoul would also take a sign, so the digit test
    // below refuses "-1"; a number too large comes back as the largest unsigned long and fails the
    // range test.
    const unsigned long value = std::strtoul(start, &end, 0);
    if (end == start || !std::isdigit(static_cast<unsigned char>(*start)) || value > kLargestByte) {
      error = "line " + std::to_string(line) + ": expected a byte value, found \"" +
              text.substr(at, text.find_first_of(",}\n", at) - at) + "\"";
      return false;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
    // Moves past the digits only: in "255u" the u is left over and is refused on the next round.
    at += static_cast<std::size_t>(end - start);
    skipBlanks(text, at, line);
    // A comma before the closing brace is fine, as the next round then meets the brace.
    if (at < text.size() && text[at] == ',') ++at;
  }
}

}  // namespace epd_image
