// Reading a TrueType or OpenType font through FreeType, rendered without
// grey levels at a cell height in pixels.
#pragma once

#include <string>

#include "cell_font.h"

namespace tools::fontgen {

// The face scaled so that ascent and descent together are `cellHeight`
// pixels. Throws FontArtError when the file cannot be read.
SourceFont readOutlineFont(const std::string &path, int cellHeight);

}  // namespace tools::fontgen
