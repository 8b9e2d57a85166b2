#include "extension_source.h"

#include <cstdio>

namespace tools::fontgen {
namespace {

constexpr int kBytesPerLine = 12;
constexpr int kCodesPerLine = 8;

std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

std::string byteLines(const std::vector<std::uint8_t> &bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += (i % kBytesPerLine == 0) ? "    " : " ";
    out += hex(bytes[i], 2) + ",";
    if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == bytes.size()) out += "\n";
  }
  return out;
}

}  // namespace

std::string extensionSource(const ExtensionArt &art, const FontArt &font,
                            const std::string &artPath) {
  std::string out = "// Generated from " + artPath +
                    " by tools/fontgen: cmake --build build/default --target fonts\n";
  out += "// Do not edit: change the art and regenerate. The generator lays out the table.\n";
  out += "// clang-format off\n";
  out += "#include \"epd_text.h\"\n\n";
  return out + extensionDefinitions(art, font);
}

std::string extensionDefinitions(const ExtensionArt &art, const FontArt &font) {
  const std::size_t count = art.glyphs.size();
  const std::size_t glyphBytes = packGlyph(art.replacement, font.width).size();
  std::string out = "namespace {\n\n";
  if (count > 0) {
    out += "const uint32_t kCodes[" + std::to_string(count) + "] = {\n";
    for (std::size_t g = 0; g < count; ++g) {
      out += (g % kCodesPerLine == 0) ? "    " : " ";
      out += hex(art.glyphs[g].code, 4) + ",";
      if (g % kCodesPerLine == kCodesPerLine - 1 || g + 1 == count) out += "\n";
    }
    out += "};\n\n";
    out += "const uint8_t kGlyphs[" + std::to_string(count * glyphBytes) + "] = {\n";
    for (const ExtensionGlyph &glyph : art.glyphs) {
      char label[16];
      std::snprintf(label, sizeof label, "U+%04X", static_cast<unsigned>(glyph.code));
      out += "    // " + std::string(label) + " " + utf8(glyph.code) + "\n";
      out += byteLines(packGlyph(glyph.rows, font.width));
    }
    out += "};\n\n";
  }
  out += "const uint8_t kReplacement[" + std::to_string(glyphBytes) + "] = {\n";
  out += byteLines(packGlyph(art.replacement, font.width));
  out += "};\n\n";
  out += "}  // namespace\n\n";
  const std::string index = count > 0 ? "kCodes, kGlyphs, " : "nullptr, nullptr, ";
  out += "const GuiUtf8Font " + art.name + "_Utf8 = {&" + art.name + ", " + index +
         std::to_string(count) + ", kReplacement};\n";
  return out;
}

}  // namespace tools::fontgen
