// epd_fontgen ART OUTPUT: turns a text-art font into the C++ source of its table.
#include <fstream>
#include <iostream>
#include <string>

#include "font_art.h"
#include "font_source.h"
#include "tool_arguments.h"

namespace {

// The art is named in the generated source as it sits in the repository.
std::string repositoryPath(const std::string &path) {
  const std::size_t slash = path.find_last_of('/');
  return "fonts/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

int main(int argc, char **argv) {
  if (const auto status = epd_tools::exitBeforeRunning(
          argc, argv, 2, "usage: epd_fontgen ART_FILE OUTPUT_CPP (a font's glyph table source)")) {
    return *status;
  }
  const std::string artPath = argv[1];
  const std::string outputPath = argv[2];
  std::ifstream art(artPath);
  if (!art) {
    std::cerr << "fontgen: cannot read " << artPath << "\n";
    return 1;
  }
  std::string source;
  try {
    source = fontgen::fontSource(fontgen::readFontArt(art, artPath), repositoryPath(artPath));
  } catch (const fontgen::FontArtError &error) {
    std::cerr << "fontgen: " << error.what() << "\n";
    return 1;
  }
  std::ofstream output(outputPath, std::ios::binary);
  output << source;
  if (!output.flush()) {
    std::cerr << "fontgen: cannot write " << outputPath << "\n";
    return 1;
  }
  return 0;
}
