/*
 * Reads the words given to options into a shared OptionValues, where each parser writes its own
 * fields and, if the word does not fit, returns false with a sentence in error. Numbers go through
 * parseNumber, and parseSize builds on it for the two WIDTHxHEIGHT options. Dithering, panel and
 * font words are checked against lists, and the same lists supply the choices in the messages and
 * the help. A parser may already have written a field when it fails, so values should be used only
 * after it returns true.
 */
#include "option_values.h"

#include <cstdlib>
#include <vector>

#include "font_list.h"
#include "listed_words.h"
#include "preview_picture.h"
#include "printable_text.h"

namespace command_line {
namespace {

constexpr int kLargestThreshold = 256;
constexpr int kLargestWindowSide = 4096;
constexpr int kLargestCoordinate = 65535;
// This only bounds the number that is read; the font list decides which heights are accepted.
constexpr int kLargestFontWord = 999;
// Five digits give at most 99999, which fits an int, so std::atoi cannot overflow. A limit above
// that could never be reached.
constexpr std::size_t kLongestNumber = 5;

// WIDTHxHEIGHT of --window or --icon; false with the reason in error. A side
// of 0 is said on its own: the size reads, but holds no pixel.
bool parseSize(const std::string &option, const std::string &text, const char *example, int &width,
               int &height, std::string &error) {
  const std::size_t x = text.find('x');
  // The test for npos must come first, since npos + 1 wraps to 0. The split is at the first x, so
  // "1x2x3" fails on its second part, "2x3".
  if (x == std::string::npos || !parseNumber(text.substr(0, x), kLargestWindowSide, width) ||
      !parseNumber(text.substr(x + 1), kLargestWindowSide, height)) {
    error = option + " takes WIDTHxHEIGHT in " +
            (option == "--window" ? "landscape pixels" : "pixels") + " up to " +
            std::to_string(kLargestWindowSide) + ", such as " + example + ", not " +
            support::quoted(text);
    return false;
  }
  if (width == 0 || height == 0) {
    // The text can be shown without quoting here, because it has already been read as digits, an x
    // and digits.
    error = option + " " + text + " holds no pixels: give a width and a height of at least " +
            (option == "--window" ? "1 and 8" : "1");
    return false;
  }
  return true;
}

std::vector<int> fontHeights() {
// The list expands this once for each font, and only the cell height and a comma remain; the comma
// after the last one is allowed in a braced list.
#define EPD_FONT_HEIGHT(name, width, cellHeight, baseline) cellHeight,
  return {EPD_FONT_LIST(EPD_FONT_HEIGHT)};
#undef EPD_FONT_HEIGHT
}

std::string fontHeightList() {
  std::string words;
  for (int height : fontHeights()) words += (words.empty() ? "" : ", ") + std::to_string(height);
  return words;
}

// The first of names marked as the default, the rest listed after it.
std::string defaultFirst(std::vector<std::string> names) {
  // names must not be empty. The marked name is copied before the erase, which moves the others
  // down: a, b, c becomes "a (the default), b or c".
  const std::string marked = names.front() + " (the default)";
  names.erase(names.begin());
  return names.empty() ? marked : marked + ", " + listed(names, "or");
}

}  // namespace

// A number above largest is still written to value before false is returned: "300" with a limit of
// 256 leaves 300 there. Leading zeros count towards the length, so "007" reads as 7 but "000007"
// is refused, as are signs and spaces.
bool parseNumber(const std::string &text, int largest, int &value) {
  if (text.empty() || text.size() > kLongestNumber ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::atoi(text.c_str());
  return value <= largest;
}

bool parseFrame(const std::string &, OptionValues &values, std::string &) {
  values.layout = imaging::Layout::frame();
  return true;
}

bool parseWindow(const std::string &value, OptionValues &values, std::string &error) {
  int width = 0;
  int height = 0;
  if (!parseSize("--window", value, "32x64", width, height, error)) return false;
  // The window's height runs along its lines, so it must fill whole bytes: 32x64 is 32 lines of 8
  // bytes, while 60 pixels would end inside a byte.
  if (height % imaging::kBitsPerByte != 0) {
    error = "--window " + value + ": the height (" + std::to_string(height) +
            ") is the window's line width in pixels and must be a multiple of 8";
    return false;
  }
  values.layout = {imaging::Destination::Window, width, height, 1};
  return true;
}

bool parseIcon(const std::string &value, OptionValues &values, std::string &error) {
  int width = 0;
  int height = 0;
  if (!parseSize("--icon", value, "24x24", width, height, error)) return false;
  values.layout = {imaging::Destination::Icon, width, height, 1};
  return true;
}

bool parseDither(const std::string &value, OptionValues &values, std::string &error) {
  for (const imaging::DitherName &entry : imaging::kDitherNames) {
    if (value == entry.name) {
      values.quantise.dither = entry.dither;
      return true;
    }
  }
  // The parser serves both programs, whose defaults differ, so the message lists the names without
  // marking one.
  error = "--dither takes " +
          listed(imaging::ditherNamesFrom(imaging::kDitherNames[0].dither), "or") + ", not " +
          support::quoted(value);
  return false;
}

bool parseThreshold(const std::string &value, OptionValues &values, std::string &error) {
  if (parseNumber(value, kLargestThreshold, values.quantise.threshold)) return true;
  error = "--threshold takes a grey level from 0 to 256, not " + support::quoted(value);
  return false;
}

bool parseInvert(const std::string &, OptionValues &values, std::string &) {
  values.quantise.invert = true;
  return true;
}

bool parsePortrait(const std::string &, OptionValues &values, std::string &) {
  values.turn = Turn::Portrait;
  return true;
}

bool parseLandscape(const std::string &, OptionValues &values, std::string &) {
  values.turn = Turn::Landscape;
  return true;
}

bool parseScale(const std::string &value, OptionValues &values, std::string &error) {
  // parseNumber accepts 0, so it is refused separately.
  if (parseNumber(value, imaging::kLargestPreviewScale, values.scale) && values.scale != 0) {
    return true;
  }
  error = "--scale takes a whole number from 1 to " +
          std::to_string(imaging::kLargestPreviewScale) + ", not " + support::quoted(value);
  return false;
}

bool parseRefresh(const std::string &value, OptionValues &values, std::string &error) {
  if (value == "full" || value == "fast") {
    // Both words set the field, so a later "full" undoes an earlier "fast".
    values.fastRefresh = value == "fast";
    return true;
  }
  error = "--refresh takes full or fast, not " + support::quoted(value);
  return false;
}

bool parsePosition(const std::string &value, OptionValues &values, std::string &error) {
  const std::size_t comma = value.find(',');
  if (comma != std::string::npos &&
      parseNumber(value.substr(0, comma), kLargestCoordinate, values.x) &&
      parseNumber(value.substr(comma + 1), kLargestCoordinate, values.y)) {
    // This is set only once both numbers have been read, so a failed "200,y" may change x but does
    // not count as a position.
    values.atGiven = true;
    return true;
  }
  error = "--at takes X,Y in landscape pixels, such as 200,8, not " + support::quoted(value);
  return false;
}

bool parseFont(const std::string &value, OptionValues &values, std::string &error) {
  const std::vector<int> heights = fontHeights();
  if (parseNumber(value, kLargestFontWord, values.fontHeight)) {
    for (int height : heights) {
      if (height == values.fontHeight) return true;
    }
  }
  error = "--font takes a font's height (" + fontHeightList() + "), not " + support::quoted(value);
  return false;
}

bool parsePanel(const std::string &value, OptionValues &values, std::string &error) {
  // An unknown name leaves panel null, which is also its state when no --panel was given; only the
  // returned false tells the two apart.
  values.panel = imaging::panelNamed(value);
  if (values.panel != nullptr) return true;
  error =
      "--panel takes " + listed(imaging::panelNames(), "or") + ", not " + support::quoted(value);
  return false;
}

std::string ditherChoices(imaging::Dither first) {
  return defaultFirst(imaging::ditherNamesFrom(first));
}

std::string panelChoices() { return defaultFirst(imaging::panelNames()); }

}  // namespace command_line
