// A font of the user's choice, read from a TrueType/OpenType or BDF file, set
// into fixed-pitch cells of the table layout: the glyph source a file's
// reader hands over, the fitting, and the C++ source and header written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "extension_art.h"
#include "font_art.h"

namespace tools::fontgen {

// One glyph as the file has it: its bitmap, where that sits from the pen
// position on the baseline, and how far the pen moves.
struct SourceGlyph {
  int advance = 0;
  int left = 0;                   // columns from the pen to the bitmap's first column
  int top = 0;                    // rows from the baseline up to the bitmap's first row
  std::vector<std::string> rows;  // '#' ink, '.' paper
};

struct SourceFont {
  int ascent = 0;   // rows above the baseline, the baseline row included
  int descent = 0;  // rows below it
  std::map<std::uint32_t, SourceGlyph> glyphs;
  std::string description;  // for the generated source's first line
};

struct CellFont {
  FontArt ascii;
  ExtensionArt extension;
  int baseline = 0;
  std::vector<std::uint32_t> clipped;  // glyphs with ink that the cell could not hold
};

// The code points beyond ASCII a generated font takes from the file when the
// file has them: Latin-1 and the signs of the built-in fonts' extensions.
std::vector<std::uint32_t> extensionCodePoints();

// Codes 32 to 126 and then those: every glyph a generated font takes.
std::vector<std::uint32_t> codePointsTaken();

// The cells are as wide as the widest advance (or ink) and as tall as ascent
// and descent; each glyph sits centred on its advance, moved in where its ink
// would cross the cell's side. A proportional face thus keeps its shapes and
// gets the spacing of a typewriter.
CellFont fitIntoCells(const SourceFont &source, const std::string &name);

std::string cellFontSource(const CellFont &font, const std::string &headerName,
                           const std::string &madeBy);
std::string cellFontHeader(const CellFont &font, const std::string &madeBy);

}  // namespace tools::fontgen
