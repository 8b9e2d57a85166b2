// Reading the glyphs of a font beyond codes 32 to 126, drawn as text art in
// the cell of the font's own art. After a header "extension NAME", the file
// holds, in any mix:
//   mark NAME [GAP]      an accent or stroke, HEIGHT rows drawn where it sits;
//                        with GAP, an accent that wants GAP blank rows between
//                        it and the letter under it
//   piece NAME           a shape to build on (a dotless i), HEIGHT rows
//   replacement          the glyph for what the font lacks, HEIGHT rows
//   U+XXXX 'C'           a glyph drawn in HEIGHT rows, or
//   U+XXXX 'C' = BASE [turned|mirrored] [+ MARK]...
//                        a glyph built from BASE ('c' for a glyph of the
//                        ASCII art, U+XXXX for one above, or a piece),
//                        turned by 180 degrees or mirrored, with marks laid
//                        over it. A letter too tall for an accent's gap is
//                        shortened by dropping rows that repeat the row below.
// Glyphs come in ascending code order; the label 'C' is optional and, when
// given, must be the character of the code. Comment lines may only precede
// the header.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "font_art.h"

namespace tools::fontgen {

struct ExtensionGlyph {
  std::uint32_t code = 0;
  std::vector<std::string> rows;
};

struct ExtensionArt {
  std::string name;  // the font's record name
  std::vector<ExtensionGlyph> glyphs;
  std::vector<std::string> replacement;
};

// The glyphs are built against `font`, whose cell they share. Throws
// FontArtError "PATH:LINE: what is wrong".
ExtensionArt readExtensionArt(std::istream &in, const std::string &path, const FontArt &font);

// UTF-8 of a code point, for labels and comments.
std::string utf8(std::uint32_t code);

}  // namespace tools::fontgen
