#include "epd_request.h"

#include <cctype>

#include "epd_image_options.h"
#include "picture_placement.h"
#include "printable_text.h"

namespace epd_shell {
namespace {

constexpr int kLargestCoordinate = 65535;
constexpr int kLargestFontWord = 999;

const char *const kOptions[] = {"--dither",   "--threshold", "--invert", "--fit", "--refresh",
                                "--portrait", "--landscape", "--at",     "--font"};

bool isOption(const std::string &word) {
  for (const char *option : kOptions) {
    if (word == option) return true;
  }
  return false;
}

bool takesWords(Command command) { return takesPicture(command) || command == Command::Text; }

bool parsePosition(const std::string &text, Request &request) {
  const std::size_t comma = text.find(',');
  return comma != std::string::npos &&
         epd_image::parseNumber(text.substr(0, comma), kLargestCoordinate, request.x) &&
         epd_image::parseNumber(text.substr(comma + 1), kLargestCoordinate, request.y);
}

// A word that starts with - but names no option: for text, where "--:--" and
// "-Inf" are what a user may want to draw, say how.
std::string unknownOption(const std::string &word, const std::string &name, Command command) {
  const std::string unknown = "unknown option " + epd::printable(word) + " for " + name;
  if (command == Command::Text) {
    return unknown + "; a text that starts with - goes after --, as in epd text --at 8,90 -- " +
           epd::quoted(word);
  }
  return unknown + "; see epd " + name + " --help";
}

}  // namespace

bool takesPicture(Command command) {
  return command == Command::Show || command == Command::Update;
}

bool commandNamed(const std::string &word, Command &command) {
  static const struct {
    const char *name;
    Command command;
  } kCommands[] = {{"show", Command::Show},
                   {"update", Command::Update},
                   {"text", Command::Text},
                   {"clear", Command::Clear},
                   {"sleep", Command::Sleep}};
  for (const auto &entry : kCommands) {
    if (word == entry.name) {
      command = entry.command;
      return true;
    }
  }
  return false;
}

bool parseRequest(const std::vector<std::string> &args, Request &request, bool &help,
                  std::string &error) {
  const std::string name = args[0];
  epd_image::Quantise &quantise = request.conversion.quantise;
  std::vector<std::string> files;
  epd_image::CommandWords words(args, files);
  while (words.next()) {
    const std::string &word = words.word();
    std::string text;
    const bool option = isOption(word);
    if (word == "--help" || word == "-h") {
      help = true;
      return true;
    }
    if (option && !takesWords(request.command)) {
      error = name + " takes no options; see epd " + name + " --help";
      return false;
    }
    const bool pictureOption = option && word != "--at" && word != "--font";
    if (pictureOption && !takesPicture(request.command)) {
      error = unknownOption(word, name, request.command);
      return false;
    }
    const bool show = request.command == Command::Show;
    if (word == "--verbose") {
      request.verbose = true;
    } else if (word == "--dither") {
      if (!words.value(text, error)) return false;
      if (!epd_image::parseDither(text, quantise.dither, error)) return false;
    } else if (word == "--threshold") {
      if (!words.value(text, error)) return false;
      if (!epd_image::parseThreshold(text, quantise.threshold, error)) return false;
    } else if (word == "--invert") {
      quantise.invert = true;
    } else if (word == "--fit" && show) {
      request.conversion.fit = true;
    } else if (word == "--portrait" && show) {
      request.turn = Turn::Portrait;
    } else if (word == "--landscape" && show) {
      request.turn = Turn::Landscape;
    } else if (word == "--refresh" && show) {
      if (!words.value(text, error)) return false;
      if (text == "full") {
        request.refresh = Refresh::Full;
      } else if (text == "fast") {
        request.refresh = Refresh::Fast;
      } else {
        error = "--refresh takes full or fast, not " + epd::quoted(text);
        return false;
      }
    } else if (word == "--font" && request.command == Command::Text) {
      if (!words.value(text, error)) return false;
      if (!epd_image::parseNumber(text, kLargestFontWord, request.fontHeight) ||
          !fontOfHeight(request.fontHeight)) {
        error = "--font takes a font's height (" + fontHeights() + "), not " + epd::quoted(text);
        return false;
      }
    } else if (word == "--at" && !show) {
      if (!words.value(text, error)) return false;
      if (!parsePosition(text, request)) {
        error = "--at takes X,Y in landscape pixels, such as 200,8, not " + epd::quoted(text);
        return false;
      }
      request.atGiven = true;
    } else if (word.size() > 1 && word[0] == '-' &&
               !(request.command == Command::Text &&
                 std::isdigit(static_cast<unsigned char>(word[1])))) {
      error = unknownOption(word, name, request.command);
      return false;
    } else {
      files.push_back(word);
    }
  }
  if (!takesWords(request.command)) {
    if (!files.empty()) {
      error = name + " takes no picture, not " + epd::quoted(files[0]);
      return false;
    }
    return true;
  }
  const bool text = request.command == Command::Text;
  if (files.size() != 1) {
    error = name + (text ? " takes one text (quote it)" : " takes one picture");
    return false;
  }
  request.picture = files[0];
  if (request.command != Command::Show && !request.atGiven) {
    error =
        name + " needs --at X,Y, where the " + (text ? "text" : "picture") + " goes on the glass";
    return false;
  }
  return true;
}

}  // namespace epd_shell
