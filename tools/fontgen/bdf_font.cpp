/*
 * Reads a BDF font line by line into a SourceFont and throws FontArtError with path and line
 * number at the first thing wrong. Reader::read handles the font's own properties and hands each
 * STARTCHAR to readGlyph, which consumes lines up to ENDCHAR from the same stream. Keywords that
 * neither loop knows are skipped. The line counter is shared, so errors name the line read last.
 */
#include "bdf_font.h"

#include <charconv>
#include <set>
#include <sstream>

namespace tools::fontgen {
namespace {

// A glyph may sit up to a cell's side away from the pen in any direction.
constexpr int kFarthestOffset = kLargestCell;

// Held as long, not unsigned, so that an ENCODING of -1 can be looked up as it is and found
// missing.
std::set<long> takenCodes() {
  const std::vector<std::uint32_t> codes = codePointsTaken();
  return {codes.begin(), codes.end()};
}

class Reader {
 public:
  Reader(std::istream &in, const std::string &path) : in_(in), path_(path) {}

  // Each size is checked on the line that declares it, before anything of
  // that size is made: a file of a few lines may declare any number.
  SourceFont read() {
    SourceFont font;
    std::string line;
    if (!next(line) || keyword(line) != "STARTFONT") fail("not a BDF font: no STARTFONT line");
    bool ascent = false;
    bool descent = false;
    while (next(line)) {
      const std::string word = keyword(line);
      // The fields keep the space after the keyword; reading with >> skips it.
      std::istringstream fields(line.substr(word.size()));
      if (word == "FONT_ASCENT") {
        font.ascent = number(fields, word, 1, kLargestCell);
        ascent = true;
      } else if (word == "FONT_DESCENT") {
        font.descent = number(fields, word, 0, kLargestCell);
        descent = true;
      } else if (word == "STARTCHAR") {
        readGlyph(font);
      } else if (word == "ENDFONT") {
        break;
      }
      // The two properties may come in either order, so their sum is checked once both are known.
      // Each may pass its own limit while the sum does not.
      if (ascent && descent) checkCellHeight(font);
    }
    if (!ascent || !descent) fail("no FONT_ASCENT and FONT_DESCENT properties");
    return font;
  }

 private:
  [[noreturn]] void fail(const std::string &what) const {
    throw FontArtError(path_ + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  bool next(std::string &line) {
    if (!std::getline(in_, line)) return false;
    ++lineNumber_;
    // Drops the carriage return of CRLF files, which would otherwise stay attached to keywords
    // such as ENDCHAR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  void checkCellHeight(const SourceFont &font) const {
    const int height = font.ascent + font.descent;
    if (height <= kLargestCell) return;
    fail("FONT_ASCENT " + std::to_string(font.ascent) + " and FONT_DESCENT " +
         std::to_string(font.descent) + " make cells " + std::to_string(height) +
         " rows tall, more than " + std::to_string(kLargestCell));
  }

  // A line without a space is returned whole, since find then gives npos.
  static std::string keyword(const std::string &line) { return line.substr(0, line.find(' ')); }

  // The next field of a line, a whole number from low to high.
  int number(std::istringstream &fields, const std::string &what, int low, int high) const {
    std::string text;
    if (!(fields >> text)) fail(what + " has no number");
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflowing number still has all its digits consumed, so it passes this test and is
    // reported as out of range below. Text such as "12x" stops early and fails here.
    if (error == std::errc::invalid_argument || end != text.data() + text.size()) {
      fail(what + " \"" + text + "\" is not a whole number");
    }
    if (error == std::errc::result_out_of_range || value < low || value > high) {
      fail(what + " " + text + " is outside " + std::to_string(low) + " to " +
           std::to_string(high));
    }
    return static_cast<int>(value);
  }

  // Called with STARTCHAR already read; returns after ENDCHAR. A later glyph with the same
  // encoding replaces the earlier one.
  void readGlyph(SourceFont &font) {
    long encoding = -1;
    SourceGlyph glyph;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    bool box = false;
    std::string line;
    while (next(line)) {
      const std::string word = keyword(line);
      std::istringstream fields(line.substr(word.size()));
      if (word == "ENCODING") {
        // Only the first number counts; anything after it on the line is ignored.
        fields >> encoding;
      } else if (word == "DWIDTH") {
        glyph.advance = number(fields, word, 0, kLargestCell);
      } else if (word == "BBX") {
        width = number(fields, "BBX width", 0, kLargestCell);
        height = number(fields, "BBX height", 0, kLargestCell);
        xOffset = number(fields, "BBX x offset", -kFarthestOffset, kFarthestOffset);
        yOffset = number(fields, "BBX y offset", -kFarthestOffset, kFarthestOffset);
        box = true;
      } else if (word == "BITMAP") {
        // The box gives the number of rows to consume and their width, so it must be known before
        // the bitmap.
        if (!box) fail("BITMAP before a BBX line");
        for (int r = 0; r < height; ++r) {
          if (!next(line)) fail("the file ends inside a bitmap");
          glyph.rows.push_back(bitmapRow(line, width));
        }
      } else if (word == "ENDCHAR") {
        glyph.left = xOffset;
        // BDF's y offset places the bottom of the box. A box 9 rows high at offset -2 has top 7:
        // seven rows above the baseline and two below.
        glyph.top = yOffset + height;
        // Only the glyphs a font takes are kept, however many the file has.
        if (taken_.count(encoding) != 0) font.glyphs[static_cast<std::uint32_t>(encoding)] = glyph;
        return;
      }
    }
    fail("the file ends inside a glyph");
  }

  // Each hex digit holds four columns, the leftmost in its highest bit. With width 3, "A0" gives
  // "#.#"; digits beyond the width are padding and are not looked at.
  std::string bitmapRow(const std::string &hex, int width) {
    std::string row(static_cast<std::size_t>(width), kPaper);
    for (int c = 0; c < width; ++c) {
      const std::size_t digit = static_cast<std::size_t>(c / 4);
      if (digit >= hex.size() || !std::isxdigit(static_cast<unsigned char>(hex[digit]))) {
        fail("bitmap row \"" + hex + "\" is shorter than the glyph's " + std::to_string(width) +
             " columns");
      }
      // The digit was checked above, so stoi has a valid one to convert.
      const int nibble = std::stoi(hex.substr(digit, 1), nullptr, 16);
      if (nibble & (8 >> (c % 4))) row[c] = kInk;
    }
    return row;
  }

  std::istream &in_;
  std::string path_;
  int lineNumber_ = 0;
  const std::set<long> taken_ = takenCodes();
};

}  // namespace

SourceFont readBdfFont(std::istream &in, const std::string &path) {
  SourceFont font = Reader(in, path).read();
  font.description = path;
  return font;
}

}  // namespace tools::fontgen
