// Reading a TrueType or OpenType font through FreeType, rendered without
// grey levels at a cell height in pixels.
#ifndef EPD_OUTLINE_FONT_H
#define EPD_OUTLINE_FONT_H

#include <string>

#include "cell_font.h"

namespace fontgen {

// Whether this fontgen was built with FreeType.
bool canReadOutlineFonts();

// The face scaled so that ascent and descent together are `cellHeight`
// pixels. Throws FontArtError when the file cannot be read.
SourceFont readOutlineFont(const std::string &path, int cellHeight);

}  // namespace fontgen

#endif
