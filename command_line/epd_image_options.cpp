#include "epd_image_options.h"

#include <cstdlib>

#include "array_source.h"
#include "preview_picture.h"
#include "printable_text.h"

namespace epd_image {

const char kUsage[] =
    R"(epd-image: pictures for the 2.13-inch panel: PNG or JPEG to arrays, and back.

Usage:
  epd-image to-source IN --name NAME DESTINATION [OPTIONS] [-o OUT.cpp]
  epd-image to-png IN.cpp|IN.bin [--name NAME] DESTINATION OUT.png
  epd-image preview IN DESTINATION [OPTIONS] [--scale N] OUT.png
  epd-image --help | --version

to-source writes a C/C++ source defining one constant byte array NAME in the
order its destination needs; to-png draws such an array (the first in the
file, or the one called NAME; or the raw bytes of a .bin file) as it appears
on the glass; preview shows the picture beside what the panel will show of it.
IN is a PNG or JPEG file; "-" for IN or OUT is standard input or output. A
device or FIFO given as OUT is written into; a symbolic link is followed to
the file it leads to, which is replaced.

DESTINATION (one of):
  --frame         a full frame for EPD_WhiteScreen_ALL and the other frame
                  writes: 250 x 122 landscape, the glass, or 250 x 128 with
                  the 6 memory rows below it that are off the glass
  --window WxH    a window W landscape columns wide and H rows tall (H a
                  multiple of 8), for EPD_Dis_Part and EPD_Dis_Part_myself with
                  W lines of H pixels
  --icon WxH      a picture W pixels wide and H tall for Gui_Draw_Icon: rows
                  of whole bytes, most significant bit leftmost
  --strip         with --window: the picture is a row of such windows, side by
                  side, made into one array of pictures back to back

Options:
  --dither MODE   threshold (the default), floyd-steinberg or atkinson. The
                  arrays are mostly line art, digits and icons, which a
                  threshold keeps crisp; diffusion gives photos and greys
                  their shades as dots (epd show uses floyd-steinberg)
  --threshold N   grey level from 0 to 256 at which a pixel turns white
                  (default 128); floyd-steinberg, as Pillow's, only above it
  --invert        swap black and white
  --fit           scale a picture of another size to fit the glass (or the
                  window), centred on white; otherwise it must have its size
  --portrait      with --frame: the picture is upright, 122 (or 128) x 250,
                  as drawn with rotation 0
  --scale N       preview: draw each pixel N x N (1 to 16)
  --header        to-source: write the matching declaration instead
  -o, --output F  to-source: write F (complete or not at all) instead of
                  standard output
  --              every word after it is a file, one that starts with - too

Exit status: 0 done, 1 the input could not be used, 2 wrong usage.
)";

namespace {

constexpr int kBitsPerByte = 8;
constexpr int kLargestThreshold = 256;
constexpr int kLargestWindowSide = 4096;

const char *ditherName(Dither dither) {
  for (const DitherName &entry : kDitherNames) {
    if (entry.dither == dither) return entry.name;
  }
  return "";
}

// WIDTHxHEIGHT of --window or --icon; false with the reason in error. A side
// of 0 is said on its own: the size reads, but holds no pixel.
bool parseSize(const std::string &option, const std::string &text, const char *example, int &width,
               int &height, std::string &error) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos || !parseNumber(text.substr(0, x), kLargestWindowSide, width) ||
      !parseNumber(text.substr(x + 1), kLargestWindowSide, height)) {
    error = option + " takes WIDTHxHEIGHT in " +
            (option == "--window" ? "landscape pixels" : "pixels") + " up to " +
            std::to_string(kLargestWindowSide) + ", such as " + example + ", not " +
            epd::quoted(text);
    return false;
  }
  if (width == 0 || height == 0) {
    error = option + " " + text + " holds no pixels: give a width and a height of at least " +
            (option == "--window" ? "1 and 8" : "1");
    return false;
  }
  return true;
}

bool parseWindow(const std::string &text, Layout &layout, std::string &error) {
  int width = 0;
  int height = 0;
  if (!parseSize("--window", text, "32x64", width, height, error)) return false;
  if (height % kBitsPerByte != 0) {
    error = "--window " + text + ": the height (" + std::to_string(height) +
            ") is the window's line width in pixels and must be a multiple of 8";
    return false;
  }
  layout = {Destination::Window, width, height, 1};
  return true;
}

bool parseIcon(const std::string &text, Layout &layout, std::string &error) {
  int width = 0;
  int height = 0;
  if (!parseSize("--icon", text, "24x24", width, height, error)) return false;
  layout = {Destination::Icon, width, height, 1};
  return true;
}

std::string destinationWords(const Options &options, bool strip) {
  if (options.layout.destination == Destination::Frame) return " --frame";
  if (options.layout.destination == Destination::Icon) {
    return " --icon " + std::to_string(options.layout.width) + "x" +
           std::to_string(options.layout.height);
  }
  return " --window " + std::to_string(options.layout.width) + "x" +
         std::to_string(options.layout.height) + (strip ? " --strip" : "");
}

Command commandNamed(const std::string &word) {
  if (word == "to-source") return Command::ToSource;
  if (word == "to-png") return Command::ToPng;
  if (word == "preview") return Command::Preview;
  return Command::Help;
}

}  // namespace

bool CommandWords::next() {
  if (++at_ >= args_.size()) return false;
  if (args_[at_] != "--") return true;
  files_.insert(files_.end(), args_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, args_.end());
  at_ = args_.size();
  return false;
}

bool CommandWords::value(std::string &into, std::string &error) {
  if (at_ + 1 >= args_.size()) {
    error = word() + " needs a value";
    return false;
  }
  into = args_[++at_];
  return true;
}

bool parseNumber(const std::string &text, int largest, int &value) {
  if (text.empty() || text.size() > 5 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::atoi(text.c_str());
  return value <= largest;
}

bool parseDither(const std::string &text, Dither &dither, std::string &error) {
  for (const DitherName &entry : kDitherNames) {
    if (text == entry.name) {
      dither = entry.dither;
      return true;
    }
  }
  error = "--dither takes threshold, floyd-steinberg or atkinson, not " + epd::quoted(text);
  return false;
}

bool parseThreshold(const std::string &text, int &threshold, std::string &error) {
  if (parseNumber(text, kLargestThreshold, threshold)) return true;
  error = "--threshold takes a grey level from 0 to 256, not " + epd::quoted(text);
  return false;
}

bool parseOptions(const std::vector<std::string> &args, Options &options, std::string &error) {
  options = Options{};
  if (args.empty()) {
    error = "no command given; see epd-image --help";
    return false;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") return true;
  if (args[0] == "--version") {
    options.command = Command::Version;
    return true;
  }
  options.command = commandNamed(args[0]);
  if (options.command == Command::Help) {
    error = "unknown command " + epd::quoted(args[0]) +
            "; the commands are to-source, to-png and preview";
    return false;
  }

  bool destinationGiven = false;
  bool strip = false;
  bool conversionGiven = false;  // any of --dither, --threshold, --invert, --fit, --portrait
  bool scaleGiven = false;
  std::vector<std::string> files;
  CommandWords words(args, files);
  while (words.next()) {
    const std::string &word = words.word();
    std::string text;
    if (word == "--help" || word == "-h") {
      options.command = Command::Help;
      return true;
    } else if (word == "--frame" || word == "--window" || word == "--icon") {
      if (destinationGiven) {
        error = "give one destination: --frame, --window WxH or --icon WxH";
        return false;
      }
      destinationGiven = true;
      if (word == "--frame") {
        options.layout = Layout::frame();
      } else if (word == "--icon") {
        if (!words.value(text, error) || !parseIcon(text, options.layout, error)) return false;
      } else if (!words.value(text, error) || !parseWindow(text, options.layout, error)) {
        return false;
      }
    } else if (word == "--strip") {
      strip = true;
    } else if (word == "--name") {
      if (!words.value(options.name, error)) return false;
    } else if (word == "--dither") {
      conversionGiven = true;
      if (!words.value(text, error)) return false;
      if (!parseDither(text, options.quantise.dither, error)) return false;
    } else if (word == "--threshold") {
      conversionGiven = true;
      if (!words.value(text, error)) return false;
      if (!parseThreshold(text, options.quantise.threshold, error)) return false;
    } else if (word == "--invert") {
      conversionGiven = true;
      options.quantise.invert = true;
    } else if (word == "--fit") {
      conversionGiven = true;
      options.fit = true;
    } else if (word == "--portrait") {
      conversionGiven = true;
      options.orientation = Orientation::Portrait;
    } else if (word == "--scale") {
      if (!words.value(text, error)) return false;
      if (!parseNumber(text, kLargestPreviewScale, options.scale) || options.scale == 0) {
        error = "--scale takes a whole number from 1 to " + std::to_string(kLargestPreviewScale) +
                ", not " + epd::quoted(text);
        return false;
      }
      scaleGiven = true;
    } else if (word == "--header") {
      options.header = true;
    } else if (word == "-o" || word == "--output") {
      if (!words.value(options.output, error)) return false;
    } else if (word.size() > 1 && word[0] == '-') {
      error = "unknown option " + epd::printable(word) + "; see epd-image --help";
      return false;
    } else {
      files.push_back(word);
    }
  }

  if (!destinationGiven) {
    error = "give the destination: --frame, --window WxH or --icon WxH";
    return false;
  }
  if (strip && options.layout.destination != Destination::Window) {
    error = "--strip goes with --window";
    return false;
  }
  if (options.orientation == Orientation::Portrait &&
      options.layout.destination != Destination::Frame) {
    error = "--portrait goes with --frame";
    return false;
  }
  if (scaleGiven && options.command != Command::Preview) {
    error = "--scale goes with preview";
    return false;
  }
  if (strip && options.fit) {
    error = "--fit cannot tell how many windows a strip should hold; draw the strip to size";
    return false;
  }
  const bool toSource = options.command == Command::ToSource;
  const std::size_t filesWanted = toSource ? 1 : 2;
  if (files.size() != filesWanted) {
    error = toSource ? "to-source takes one input PNG (the array goes to standard output or -o)"
                     : args[0] + " takes an input and an output PNG";
    return false;
  }
  options.input = files[0];
  if (toSource && !isIdentifier(options.name)) {
    error = options.name.empty() ? "to-source needs --name NAME for the array"
                                 : "--name " + epd::quoted(options.name) + " is not a C identifier";
    return false;
  }
  if (!toSource && (options.header || !options.output.empty())) {
    error = "--header and -o go with to-source";
    return false;
  }
  if (options.command == Command::Preview && !options.name.empty()) {
    error = "--name goes with to-source and to-png";
    return false;
  }
  if (options.command == Command::ToPng && !options.name.empty() && !isIdentifier(options.name)) {
    error = "--name " + epd::quoted(options.name) + " is not a C identifier";
    return false;
  }
  if (options.command == Command::ToPng && conversionGiven) {
    error =
        "to-png draws the array as it is; --dither, --threshold, --invert, --fit and --portrait "
        "go with to-source and preview";
    return false;
  }
  if (!toSource) options.output = files[1];
  // A strip's count is known only from the input's size.
  options.layout.count = strip ? 0 : 1;

  options.madeBy = "epd-image " + args[0] + " " + options.input;
  if (!options.name.empty()) options.madeBy += " --name " + options.name;
  options.madeBy += destinationWords(options, strip);
  if (options.command != Command::ToPng) {
    options.madeBy += std::string(" --dither ") + ditherName(options.quantise.dither) +
                      " --threshold " + std::to_string(options.quantise.threshold) +
                      (options.quantise.invert ? " --invert" : "") + (options.fit ? " --fit" : "") +
                      (options.orientation == Orientation::Portrait ? " --portrait" : "");
  }
  return true;
}

}  // namespace epd_image
