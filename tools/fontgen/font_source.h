// Writing a font as the C++ source of its glyph table and GuiFont record.
#pragma once

#include <string>

#include "font_art.h"

namespace tools::fontgen {

// `artPath` is the art file as named from the repository root, for the
// first line that says how the source was made.
std::string fontSource(const FontArt &font, const std::string &artPath);

// Only the table and the record, for a source that says itself how it was made.
std::string fontDefinitions(const FontArt &font);

}  // namespace tools::fontgen
