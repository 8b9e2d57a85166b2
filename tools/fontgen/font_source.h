// Writing a font as the C++ source of its glyph table and GuiFont record.
#ifndef EPD_FONT_SOURCE_H
#define EPD_FONT_SOURCE_H

#include <string>

#include "font_art.h"

namespace fontgen {

// `artPath` is the art file as named from the repository root, for the
// first line that says how the source was made.
std::string fontSource(const FontArt &font, const std::string &artPath);

}  // namespace fontgen

#endif
