/*
 * Reads a BDF font line by line into a SourceFont. read handles the lines outside glyphs and hands
 * over to readGlyph at each STARTCHAR; that takes lines from the same stream up to ENDCHAR, so
 * both share one position and one line count. Keywords that neither knows are passed over.
 */
#include "bdf_font.h"

#include <sstream>

namespace fontgen {
namespace {

class Reader {
 public:
  Reader(std::istream &in, const std::string &path) : in_(in), path_(path) {}

  SourceFont read() {
    SourceFont font;
    std::string line;
    if (!next(line) || keyword(line) != "STARTFONT") fail("not a BDF font: no STARTFONT line");
    bool ascent = false;
    bool descent = false;
    while (next(line)) {
      const std::string word = keyword(line);
      std::istringstream fields(line.substr(word.size()));
      if (word == "FONT_ASCENT") {
        // The flag is set only if a number could be read, so a property without a value counts as
        // missing.
        ascent = static_cast<bool>(fields >> font.ascent);
      } else if (word == "FONT_DESCENT") {
        descent = static_cast<bool>(fields >> font.descent);
      } else if (word == "STARTCHAR") {
        readGlyph(font);
      } else if (word == "ENDFONT") {
        break;
      }
    }
    if (!ascent || !descent || font.ascent < 1 || font.descent < 0) {
      fail("no FONT_ASCENT and FONT_DESCENT properties");
    }
    return font;
  }

 private:
  [[noreturn]] void fail(const std::string &what) const {
    throw FontArtError(path_ + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  bool next(std::string &line) {
    if (!std::getline(in_, line)) return false;
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  // Without a space find gives npos, and substr then returns the whole line, as for "ENDCHAR".
  static std::string keyword(const std::string &line) { return line.substr(0, line.find(' ')); }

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
        fields >> encoding;
      } else if (word == "DWIDTH") {
        fields >> glyph.advance;
      } else if (word == "BBX") {
        box = static_cast<bool>(fields >> width >> height >> xOffset >> yOffset);
      } else if (word == "BITMAP") {
        // The box must come first: its height says how many lines belong to the bitmap and its
        // width how many digits each needs.
        if (!box || width < 0 || height < 0) fail("BITMAP before a BBX line");
        for (int r = 0; r < height; ++r) {
          if (!next(line)) fail("the file ends inside a bitmap");
          glyph.rows.push_back(bitmapRow(line, width));
        }
      } else if (word == "ENDCHAR") {
        glyph.left = xOffset;
        // The offset runs from the baseline to the bitmap's lower edge, so a height of 10 at
        // offset -2 gives a top of 8.
        glyph.top = yOffset + height;
        // A code that occurs twice keeps the later glyph. One without a code is still read
        // through, so that the stream ends up after its ENDCHAR.
        if (encoding >= 0) font.glyphs[static_cast<std::uint32_t>(encoding)] = glyph;
        return;
      }
    }
    fail("the file ends inside a glyph");
  }

  // Each hex digit holds four columns, the highest bit leftmost. "A4" at width 6 gives "#.#..#";
  // the two bits left over are padding and are ignored.
  std::string bitmapRow(const std::string &hex, int width) {
    std::string row(static_cast<std::size_t>(width), kPaper);
    for (int c = 0; c < width; ++c) {
      const std::size_t digit = static_cast<std::size_t>(c / 4);
      if (digit >= hex.size() || !std::isxdigit(static_cast<unsigned char>(hex[digit]))) {
        fail("bitmap row \"" + hex + "\" is shorter than the glyph's " + std::to_string(width) +
             " columns");
      }
      const int nibble = std::stoi(hex.substr(digit, 1), nullptr, 16);
      if (nibble & (8 >> (c % 4))) row[c] = kInk;
    }
    return row;
  }

  std::istream &in_;
  std::string path_;
  int lineNumber_ = 0;
};

}  // namespace

SourceFont readBdfFont(std::istream &in, const std::string &path) {
  SourceFont font = Reader(in, path).read();
  font.description = path;
  return font;
}

}  // namespace fontgen
