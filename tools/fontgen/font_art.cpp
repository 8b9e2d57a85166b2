/*
 * Reads a font's ASCII art, a header and then one drawing for each code in order, and packs
 * drawings into bytes with one bit per cell. The Reader accepts no missing, extra or reordered
 * glyph, so a glyph's index in the result is its code minus kFirstCode. Its checks also give
 * packGlyph rows as wide as the font, which that function relies on without testing. Errors are
 * thrown as FontArtError with path and line number.
 */
#include "font_art.h"

#include <cctype>
#include <sstream>

#include "c_identifier.h"

namespace tools::fontgen {
namespace {

std::string glyphLabel(int code) {
  return "glyph " + std::to_string(code) + " '" + static_cast<char>(code) + "'";
}

class Reader {
 public:
  Reader(std::istream &in, const std::string &path) : in_(in), path_(path) {}

  FontArt read() {
    FontArt font = readHeader();
    for (int code = kFirstCode; code <= kLastCode; ++code) {
      font.glyphs.push_back(readGlyph(font, code));
    }
    std::string line;
    // Blank lines at the end are skipped; anything else there is an error.
    if (nextContentLine(line)) {
      fail("text after the last glyph (" + glyphLabel(kLastCode) + "): \"" + line + "\"");
    }
    return font;
  }

 private:
  [[noreturn]] void fail(const std::string &what) const {
    throw FontArtError(path_ + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  bool nextLine(std::string &line) {
    if (!std::getline(in_, line)) return false;
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  bool nextContentLine(std::string &line) {
    while (nextLine(line)) {
      if (!line.empty()) return true;
    }
    return false;
  }

  FontArt readHeader() {
    std::string line;
    while (nextContentLine(line)) {
      // Comments end with the header, since '#' means ink in the drawings.
      if (line[0] == '#') continue;
      std::istringstream fields(line);
      std::string keyword;
      FontArt font;
      std::string rest;
      // The last read must fail: a fifth field on the header line is an error.
      if (!(fields >> keyword >> font.name >> font.width >> font.height) || keyword != "font" ||
          (fields >> rest)) {
        fail("expected the header \"font NAME WIDTH HEIGHT\", found \"" + line + "\"");
      }
      // The name is written into generated C++ as the name of a record, so it has to be valid
      // there.
      if (!isCIdentifier(font.name)) {
        fail("font name \"" + font.name + "\" is not a C identifier");
      }
      if (font.width < 1 || font.width > kLargestCell || font.height < 1 ||
          font.height > kLargestCell) {
        fail("cell size " + std::to_string(font.width) + " x " + std::to_string(font.height) +
             " is outside 1 to " + std::to_string(kLargestCell));
      }
      return font;
    }
    fail("no \"font NAME WIDTH HEIGHT\" header");
  }

  static bool isGlyphRow(const std::string &line) {
    return !line.empty() && line.find_first_not_of({kInk, kPaper}) == std::string::npos;
  }

  // Expects the label line, such as 65 'A', and then exactly height rows. Blank lines may come
  // before the label but not between the rows.
  Glyph readGlyph(const FontArt &font, int code) {
    std::string line;
    const std::string expected = std::to_string(code) + " '" + static_cast<char>(code) + "'";
    if (!nextContentLine(line)) {
      fail("file ends where " + glyphLabel(code) + " should start (" +
           std::to_string(code - kFirstCode) + " of " + std::to_string(kGlyphCount) +
           " glyphs found)");
    }
    // A row where a label belongs means the glyph before was drawn too tall, so the error names
    // that one. The first glyph has none before it and gets the general message below.
    if (isGlyphRow(line) && code > kFirstCode) {
      fail(glyphLabel(code - 1) + ": has more than " + std::to_string(font.height) + " rows");
    }
    if (line != expected) {
      fail("expected the line \"" + expected + "\" starting " + glyphLabel(code) + ", found \"" +
           line + "\"");
    }
    Glyph glyph;
    glyph.code = code;
    for (int row = 0; row < font.height; ++row) {
      const bool more = nextLine(line);
      // Rows hold no spaces but labels do, so a space means the next glyph has begun too early. If
      // 66 'B' comes after 6 of 8 rows, the error says that glyph 65 has 6 rows.
      if (!more || line.empty() || line.find(' ') != std::string::npos) {
        fail(glyphLabel(code) + ": has " + std::to_string(row) + " rows, expected " +
             std::to_string(font.height));
      }
      if (!isGlyphRow(line)) {
        fail(glyphLabel(code) + ": row " + std::to_string(row) +
             " may hold only '#' and '.', found \"" + line + "\"");
      }
      if (static_cast<int>(line.size()) != font.width) {
        fail(glyphLabel(code) + ": row " + std::to_string(row) + " is " +
             std::to_string(line.size()) + " cells wide, expected " + std::to_string(font.width));
      }
      if (code == ' ' && line.find(kInk) != std::string::npos) {
        fail(glyphLabel(code) + ": the space must be blank, row " + std::to_string(row) +
             " has ink");
      }
      glyph.rows.push_back(line);
    }
    return glyph;
  }

  std::istream &in_;
  std::string path_;
  int lineNumber_ = 0;
};

}  // namespace

FontArt readFontArt(std::istream &in, const std::string &path) { return Reader(in, path).read(); }

// Each row starts on a new byte, with its leftmost cell in the highest bit and unused low bits 0.
// Every row needs at least width characters.
std::vector<std::uint8_t> packGlyph(const std::vector<std::string> &rows, int width) {
  // Rounds up to whole bytes: width 11 takes 2.
  const int bytesPerRow = (width + 7) / 8;
  std::vector<std::uint8_t> bytes;
  for (const std::string &row : rows) {
    std::vector<std::uint8_t> packed(bytesPerRow, 0);
    for (int column = 0; column < width; ++column) {
      // Column 9 sets 0x40 in the row's second byte.
      if (row[column] == kInk) packed[column / 8] |= 0x80u >> (column % 8);
    }
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  }
  return bytes;
}

// Glyphs follow one another without gaps, all of the same size, so a glyph's bytes start at its
// index times height times bytes per row.
std::vector<std::uint8_t> packGlyphTable(const FontArt &font) {
  std::vector<std::uint8_t> table;
  for (const Glyph &glyph : font.glyphs) {
    const std::vector<std::uint8_t> bytes = packGlyph(glyph.rows, font.width);
    table.insert(table.end(), bytes.begin(), bytes.end());
  }
  return table;
}

}  // namespace tools::fontgen
