/*
 * Builds two strings, the C definition of a picture's bytes and the header that declares it, and
 * writes no file itself. Both go through the same helpers for the declaration and the descriptive
 * comment, so name, type and size agree between them. The declared size comes from the layout and
 * not from the bytes passed in, so a caller has to pass as many bytes as the layout gives, twice
 * that for grey planes.
 */
#include "array_source.h"

#include <cctype>
#include <cstdio>

namespace imaging {
namespace {

constexpr int kBytesPerSourceLine = 16;

std::string destinationText(const Layout &layout) {
  const std::string size = layout.describe() + " landscape, ";
  if (layout.destination == Destination::Icon) {
    return layout.describe() + " for Gui_Draw_Icon: " + std::to_string(layout.height) +
           " rows of " + std::to_string(layout.lineBytes()) +
           " bytes, most significant bit leftmost";
  }
  if (layout.destination == Destination::Frame) {
    return size + "for the frame writes: " + std::to_string(layout.width) + " lines of " +
           std::to_string(layout.lineBytes()) + " bytes";
  }
  return size + "for the window operations: " + std::to_string(layout.width) + " lines of " +
         std::to_string(layout.height) + " pixels a window";
}

std::string declaration(const ArrayText &text) {
  // A layout of 4000 bytes is declared as [4000], or as [8000] when two grey planes follow each
  // other.
  const std::size_t bytes = text.layout->totalBytes() * (text.greyPlanes ? 2 : 1);
  return "const uint8_t " + text.name + "[" + std::to_string(bytes) + "]";
}

// What the bytes are for, and what a set bit means.
std::string contentText(const ArrayText &text) {
  if (!text.greyPlanes) return destinationText(*text.layout) + ", set bit white.";
  const Layout &layout = *text.layout;
  return "Two planes of a " + layout.describe() + " landscape frame (" +
         std::to_string(layout.width) + " lines of " + std::to_string(layout.lineBytes()) +
         " bytes each) for EPD_Grey_Display: the high bit of each pixel's level (memory 0x26), "
         "then the low bit (0x24), set bit darker.";
}

std::string hexByte(std::uint8_t value) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "0x%02X", value);
  return digits;
}

std::string upperCase(std::string text) {
  // toupper is only defined for EOF and unsigned char values, so a plain char that may be negative
  // is cast first.
  for (char &c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool isIdentifierCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

// Empty is tested before name[0] is looked at. cat_2 passes, 2cat and cat-2 do not.
bool isIdentifier(const std::string &name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!isIdentifierCharacter(c)) return false;
  }
  return true;
}

std::string arraySource(const ArrayText &text, const std::vector<std::uint8_t> &bytes) {
  // In C++ a const array at namespace scope is local to its file; the extern "C" directly before
  // the definition gives it the external linkage the header's declaration needs.
  std::string out = "// Made by epd-image: " + text.madeBy + "\n// " + contentText(text) + "\n" +
                    "#include <stdint.h>\n\n#ifdef __cplusplus\nextern \"C\"\n#endif\n" +
                    declaration(text) + " = {\n";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += i % kBytesPerSourceLine == 0 ? "    " : " ";
    out += hexByte(bytes[i]) + ",";
    // 20 bytes make a line of 16 and a line of 4. With exactly 16 both conditions hold at once, so
    // only one line break is added.
    if (i % kBytesPerSourceLine == kBytesPerSourceLine - 1 || i + 1 == bytes.size()) out += "\n";
  }
  return out + "};\n";
}

std::string arrayHeader(const ArrayText &text) {
  const std::string guard = upperCase(text.name) + "_H";
  return "// Made by epd-image: " + text.madeBy + "\n#ifndef " + guard + "\n#define " + guard +
         "\n#include <stdint.h>\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n// " +
         contentText(text) + "\nextern " + declaration(text) +
         ";\n#ifdef __cplusplus\n}\n#endif\n#endif\n";
}

}  // namespace imaging
