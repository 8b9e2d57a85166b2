// Writing a font's extension as the C++ source of its GuiUtf8Font record.
#pragma once

#include <string>

#include "extension_art.h"

namespace tools::fontgen {

// `artPath` names the extension art from the repository root, for the first
// line that says how the source was made.
std::string extensionSource(const ExtensionArt &art, const FontArt &font,
                            const std::string &artPath);

// Only the index, the glyphs and the record, for a source that says itself
// how it was made.
std::string extensionDefinitions(const ExtensionArt &art, const FontArt &font);

}  // namespace tools::fontgen
