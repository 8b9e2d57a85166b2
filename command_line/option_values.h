// What the options of epd-image and epd say, and the parsers that the option
// table's rows read their values with.
#ifndef EPD_COMMAND_LINE_OPTION_VALUES_H
#define EPD_COMMAND_LINE_OPTION_VALUES_H

#include <string>

#include "dither.h"
#include "memory_order.h"

namespace epd_command_line {

// The way round a picture is held; by its size unless a flag says.
enum class Turn { BySize, Landscape, Portrait };

constexpr int kDefaultFontHeight = 24;

struct OptionValues {
  // epd-image: where the bytes go, and what their array is called and written to.
  epd_image::Layout layout;
  bool destinationGiven = false;
  bool strip = false;
  std::string name;
  std::string output;  // empty for standard output; "-" is standard output
  bool header = false;
  int scale = 1;  // preview: pixels per panel pixel
  // Both: a picture made black and white.
  epd_image::Quantise quantise;
  bool fit = false;
  Turn turn = Turn::BySize;
  // epd
  bool fastRefresh = false;
  bool atGiven = false;
  int x = 0;
  int y = 0;
  int fontHeight = kDefaultFontHeight;
  bool verbose = false;  // the driver's console lines on standard output
  bool probe = false;
  bool forget = false;  // the host's record of the panel removed and not kept
  // Both: the panel's row, null while no --panel was given.
  const EPD_PanelRow *panel = nullptr;
};

// A row's parser: value is the word after the option (empty for a switch).
// False with a one-line reason in error.
using OptionParser = bool (*)(const std::string &value, OptionValues &values, std::string &error);

// A switch that sets one of the values.
template <bool OptionValues::*kField>
bool setSwitch(const std::string &, OptionValues &values, std::string &) {
  values.*kField = true;
  return true;
}

// An option whose value is kept as it is.
template <std::string OptionValues::*kField>
bool keepWord(const std::string &value, OptionValues &values, std::string &) {
  values.*kField = value;
  return true;
}

// The parsers of the other options.
bool parseFrame(const std::string &value, OptionValues &values, std::string &error);
bool parseWindow(const std::string &value, OptionValues &values, std::string &error);
bool parseIcon(const std::string &value, OptionValues &values, std::string &error);
bool parseDither(const std::string &value, OptionValues &values, std::string &error);
bool parseThreshold(const std::string &value, OptionValues &values, std::string &error);
bool parseInvert(const std::string &value, OptionValues &values, std::string &error);
bool parsePortrait(const std::string &value, OptionValues &values, std::string &error);
bool parseLandscape(const std::string &value, OptionValues &values, std::string &error);
bool parseScale(const std::string &value, OptionValues &values, std::string &error);
bool parseRefresh(const std::string &value, OptionValues &values, std::string &error);
bool parsePosition(const std::string &value, OptionValues &values, std::string &error);
bool parseFont(const std::string &value, OptionValues &values, std::string &error);
bool parsePanel(const std::string &value, OptionValues &values, std::string &error);

// The dithering names for a help line, `first` marked as the default:
// "threshold (the default), floyd-steinberg or atkinson".
std::string ditherChoices(epd_image::Dither first);
// The panels' names for a help line, the default marked: "2.13 (the
// default), 2.9, 2.66, 1.54 or 4.2".
std::string panelChoices();

}  // namespace epd_command_line

#endif
