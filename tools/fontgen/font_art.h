// Reading a bitmap font drawn as text art: a header line "font NAME WIDTH HEIGHT",
// then the glyphs of codes 32 to 126 in order, each a line "CODE 'C'" followed by
// HEIGHT rows of WIDTH cells, '#' for ink and '.' for paper. Comment lines may
// only precede the header, since a glyph row may itself start with '#'.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools::fontgen {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
constexpr int kGlyphCount = kLastCode - kFirstCode + 1;

// The largest cell fontgen lays out, in pixels on either side, whatever the
// font is read from.
constexpr int kLargestCell = 64;

constexpr char kInk = '#';
constexpr char kPaper = '.';

struct Glyph {
  int code = 0;
  std::vector<std::string> rows;
};

struct FontArt {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<Glyph> glyphs;
};

// Thrown with a message "PATH:LINE: what is wrong", naming the glyph when there is one.
class FontArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `path` only labels the messages.
FontArt readFontArt(std::istream &in, const std::string &path);

// The glyph table: rows of ceil(width / 8) bytes, most significant bit leftmost,
// set bit ink, unused low bits of a row's last byte zero.
std::vector<std::uint8_t> packGlyphTable(const FontArt &font);

// One glyph's rows of '#' and '.' in that layout.
std::vector<std::uint8_t> packGlyph(const std::vector<std::string> &rows, int width);

}  // namespace tools::fontgen
