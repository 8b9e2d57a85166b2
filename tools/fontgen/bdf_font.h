// Reading a bitmap font in the Glyph Bitmap Distribution Format (BDF).
#pragma once

#include <istream>
#include <string>

#include "cell_font.h"

namespace tools::fontgen {

// Throws FontArtError "PATH:LINE: what is wrong", also for a size past the
// largest cell. Only the glyphs a generated font takes are kept: those without
// a Unicode encoding (ENCODING -1) and the rest are left out.
SourceFont readBdfFont(std::istream &in, const std::string &path);

}  // namespace tools::fontgen
