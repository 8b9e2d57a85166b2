// fontgen ART OUTPUT: turns a text-art font into the C++ source of its table.
// fontgen --extension EXTENSION_ART ART OUTPUT: the same for the glyphs
// beyond codes 32 to 126, built against the font's own art.
#include <fstream>
#include <iostream>
#include <string>

#include "extension_art.h"
#include "extension_source.h"
#include "font_art.h"
#include "font_source.h"

namespace {

// The art is named in the generated source as it sits in the repository.
std::string repositoryPath(const std::string &path) {
  const std::size_t slash = path.find_last_of('/');
  return "fonts/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

int usage() {
  std::cerr << "usage: fontgen ART_FILE OUTPUT_CPP\n"
               "       fontgen --extension EXTENSION_ART ART_FILE OUTPUT_CPP\n";
  return 2;
}

bool openArt(std::ifstream &in, const std::string &path) {
  in.open(path);
  if (!in) std::cerr << "fontgen: cannot read " << path << "\n";
  return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char **argv) {
  const bool extension = argc > 1 && std::string(argv[1]) == "--extension";
  if (argc != (extension ? 5 : 3)) return usage();
  const int first = extension ? 2 : 1;
  const std::string artPath = argv[extension ? first + 1 : first];
  const std::string outputPath = argv[argc - 1];
  std::ifstream art;
  if (!openArt(art, artPath)) return 1;
  std::string source;
  try {
    const fontgen::FontArt font = fontgen::readFontArt(art, artPath);
    if (extension) {
      const std::string extensionPath = argv[first];
      std::ifstream extensionArt;
      if (!openArt(extensionArt, extensionPath)) return 1;
      source =
          fontgen::extensionSource(fontgen::readExtensionArt(extensionArt, extensionPath, font),
                                   font, repositoryPath(extensionPath));
    } else {
      source = fontgen::fontSource(font, repositoryPath(artPath));
    }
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
