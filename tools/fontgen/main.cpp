// fontgen ART OUTPUT_CPP: turns a text-art font into the C++ source of its table.
// fontgen --extension EXTENSION_ART ART OUTPUT_CPP: the same for the glyphs
// beyond codes 32 to 126, built against the font's own art.
// fontgen --from FONT_FILE --name NAME [--size PIXELS] OUTPUT_CPP: a font of
// the user's choice (TrueType, OpenType or BDF) in the same layout, written as
// OUTPUT_CPP and a header of the same name ending in .h.
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bdf_font.h"
#include "c_identifier.h"
#include "cell_font.h"
#include "extension_art.h"
#include "extension_source.h"
#include "font_art.h"
#include "font_source.h"
#include "outline_font.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;
using tools::fontgen::kLargestCell;

// The art is named in the generated source as it sits in the repository.
std::string repositoryPath(const std::string &path) {
  // Drops the caller's directories, so the generated text does not depend on where the art was
  // read from: /tmp/work/big.txt and big.txt both give fonts/big.txt.
  const std::size_t slash = path.find_last_of('/');
  return "fonts/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string fileName(const std::string &path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns the exit code so that a caller can print and leave in one statement; --help ignores it
// and exits with 0.
int usage(std::ostream &out = std::cerr) {
  out << "usage: fontgen ART_FILE OUTPUT_CPP\n"
         "       fontgen --extension EXTENSION_ART ART_FILE OUTPUT_CPP\n"
         "       fontgen --from FONT_FILE --name NAME [--size PIXELS] OUTPUT_CPP\n"
         "  --from reads TrueType or OpenType (with --size, the cell height in pixels)\n"
         "  or BDF (at its own size) and writes OUTPUT_CPP and its header .h\n";
  return kExitUsage;
}

std::string readText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw tools::fontgen::FontArtError("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const std::string &path, const std::string &text) {
  std::ofstream output(path, std::ios::binary);
  output << text;
  if (!output.flush()) throw tools::fontgen::FontArtError("cannot write " + path);
}

tools::fontgen::FontArt readArt(const std::string &path) {
  std::istringstream in(readText(path));
  return tools::fontgen::readFontArt(in, path);
}

struct FromFile {
  std::string fontPath;
  std::string name;
  std::optional<std::string> size;  // as given
  std::string output;
};

// The cell height --size gives, or 0 once it has said what is wrong with it.
int cellHeight(const std::optional<std::string> &size) {
  const std::string range = "1 to " + std::to_string(kLargestCell);
  if (!size) {
    std::cerr << "fontgen: an outline font needs --size, the cell height in pixels (" << range
              << ")\n";
    return 0;
  }
  const std::string &text = *size;
  // Digits only, so that "1e3" or "16px" is not taken for its first digits.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    std::cerr << "fontgen: --size " << text
              << ": the cell height must be a whole number of pixels, " << range << "\n";
    return 0;
  }
  long long pixels = 0;
  const std::from_chars_result read =
      std::from_chars(text.data(), text.data() + text.size(), pixels);
  if (read.ec != std::errc() || pixels < 1 || pixels > kLargestCell) {
    std::cerr << "fontgen: --size " << text << ": the cell height must be " << range << " pixels\n";
    return 0;
  }
  return static_cast<int>(pixels);
}

bool isBdf(const std::string &text) { return text.rfind("STARTFONT", 0) == 0; }

int generateFromFile(const FromFile &from) {
  const std::string text = readText(from.fontPath);
  tools::fontgen::SourceFont source;
  std::string madeBy = "tools/fontgen: fontgen --from " + from.fontPath + " --name " + from.name;
  if (isBdf(text)) {
    if (from.size) {
      std::cerr << "fontgen: " << from.fontPath << " is a BDF font, drawn at its own size; "
                << "leave out --size\n";
      return kExitUsage;
    }
    std::istringstream in(text);
    source = tools::fontgen::readBdfFont(in, from.fontPath);
  } else {
    const int pixels = cellHeight(from.size);
    if (pixels == 0) return kExitUsage;
    source = tools::fontgen::readOutlineFont(from.fontPath, pixels);
    madeBy += " --size " + std::to_string(pixels);
  }
  const tools::fontgen::CellFont font = tools::fontgen::fitIntoCells(source, from.name);
  if (font.ascii.width > kLargestCell || font.ascii.height > kLargestCell) {
    throw tools::fontgen::FontArtError(from.fontPath + ": cells of " +
                                       std::to_string(font.ascii.width) + " x " +
                                       std::to_string(font.ascii.height) + " are larger than the " +
                                       std::to_string(kLargestCell) + " pixels fontgen lays out");
  }
  madeBy += " " + fileName(from.output);
  const std::size_t dot = from.output.find_last_of('.');
  const std::string header =
      (dot == std::string::npos ? from.output : from.output.substr(0, dot)) + ".h";
  writeText(from.output, tools::fontgen::cellFontSource(font, fileName(header), madeBy));
  writeText(header, tools::fontgen::cellFontHeader(font, madeBy));
  std::cout << from.name << ": " << font.ascii.width << " x " << font.ascii.height
            << " cells, capitals on row " << font.baseline << ", " << font.extension.glyphs.size()
            << " glyphs beyond ASCII\n";
  if (!font.clipped.empty()) {
    std::cout << from.name << ": cut at the cell's edge:";
    for (std::uint32_t code : font.clipped) std::cout << " " << tools::fontgen::utf8(code);
    std::cout << "\n";
  }
  return 0;
}

int generate(const std::vector<std::string> &args) {
  if (!args.empty() && args[0] == "--from") {
    FromFile from;
    std::size_t i = 0;
    for (; i + 1 < args.size(); i += 2) {
      if (args[i] == "--from") {
        from.fontPath = args[i + 1];
      } else if (args[i] == "--name") {
        from.name = args[i + 1];
      } else if (args[i] == "--size") {
        from.size = args[i + 1];
      } else {
        break;
      }
    }
    if (i + 1 != args.size() || from.name.empty()) return usage();
    if (!tools::fontgen::isCIdentifier(from.name)) {
      std::cerr << "fontgen: --name \"" << from.name
                << "\" is not a C identifier; use letters, digits and _, not a digit first, "
                   "and no C or C++ keyword\n";
      return kExitUsage;
    }
    from.output = args[i];
    return generateFromFile(from);
  }
  if (!args.empty() && args[0] == "--extension") {
    if (args.size() != 4) return usage();
    const tools::fontgen::FontArt font = readArt(args[2]);
    std::istringstream in(readText(args[1]));
    writeText(args[3],
              tools::fontgen::extensionSource(tools::fontgen::readExtensionArt(in, args[1], font),
                                              font, repositoryPath(args[1])));
    return 0;
  }
  if (args.size() != 2) return usage();
  writeText(args[1], tools::fontgen::fontSource(readArt(args[0]), repositoryPath(args[0])));
  return 0;
}

}  // namespace

// The options whose next word is their value, whatever it starts with.
bool takesValue(const std::string &word) {
  return word == "--from" || word == "--name" || word == "--size";
}

// Its arguments are paths and these options, so any other word with a dash
// is refused rather than taken for a file to write.
bool knownOption(const std::string &word) { return takesValue(word) || word == "--extension"; }

int main(int argc, char **argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    usage(std::cout);
    return 0;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (takesValue(args[i])) {
      ++i;
    } else if (args[i].rfind("-", 0) == 0 && !knownOption(args[i])) {
      std::cerr << "fontgen: unknown option '" << args[i] << "'\n";
      return usage();
    }
  }
  try {
    return generate(args);
  } catch (const tools::fontgen::FontArtError &error) {
    std::cerr << "fontgen: " << error.what() << "\n";
    return kExitFailed;
  }
}
