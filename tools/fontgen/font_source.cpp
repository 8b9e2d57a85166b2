#include "font_source.h"

#include <cstdio>

namespace tools::fontgen {
namespace {

constexpr int kBytesPerLine = 12;

std::string hexByte(std::uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

std::string fontSource(const FontArt &font, const std::string &artPath) {
  std::string out = "// Generated from " + artPath +
                    " by tools/fontgen: cmake --build build/default --target fonts\n";
  out += "// Do not edit: change the art and regenerate. The generator lays out the table.\n";
  out += "// clang-format off\n";
  out += "#include \"fonts.h\"\n\n";
  return out + fontDefinitions(font);
}

std::string fontDefinitions(const FontArt &font) {
  const std::vector<std::uint8_t> table = packGlyphTable(font);
  const std::size_t bytesPerGlyph = table.size() / font.glyphs.size();
  const std::string tableName = font.name + "_Table";
  std::string out = "const uint8_t " + tableName + "[" + std::to_string(table.size()) + "] = {\n";
  for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
    const int code = font.glyphs[g].code;
    out += "    // " + std::to_string(code) + " '" + static_cast<char>(code) + "'\n";
    for (std::size_t i = 0; i < bytesPerGlyph; ++i) {
      out += (i % kBytesPerLine == 0) ? "    " : " ";
      out += hexByte(table[g * bytesPerGlyph + i]) + ",";
      if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == bytesPerGlyph) out += "\n";
    }
  }
  out += "};\n\n";
  out += "const GuiFont " + font.name + " = {" + tableName + ", " + std::to_string(font.width) +
         ", " + std::to_string(font.height) + "};\n";
  return out;
}

}  // namespace tools::fontgen
