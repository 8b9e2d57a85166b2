// What the options of epd-image and epd say, and the parsers that the option
// table's rows read their values with.
#pragma once

#include <string>

#include "dither.h"
#include "memory_order.h"

namespace command_line {

// The way round a picture is held; by its size unless a flag says.
enum class Turn { BySize, Landscape, Portrait };

constexpr int kDefaultFontHeight = 24;
constexpr int kRotationNotGiven = -1;
constexpr int kDefaultCleanCycles = 1;
// Time for a page's scripts and web fonts before the picture is taken.
constexpr int kDefaultPageWaitMs = 500;

struct OptionValues {
  // epd-image: where the bytes go, and what their array is called and written to.
  imaging::Layout layout;
  bool destinationGiven = false;
  bool strip = false;
  std::string name;
  std::string output;  // empty for standard output; "-" is standard output
  bool header = false;
  int scale = 1;  // preview: pixels per panel pixel
  // Both: a picture made black and white.
  imaging::Quantise quantise;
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
  // epd: how the panel is mounted, text in a box, clean and show-url.
  int rotation = kRotationNotGiven;
  bool boxGiven = false;
  int boxWidth = 0;
  int boxHeight = 0;
  bool alignGiven = false;
  int align = 0;  // EPD_ALIGN_LEFT, _CENTRE or _RIGHT
  int cycles = kDefaultCleanCycles;
  int waitMs = kDefaultPageWaitMs;
  int everySeconds = 0;  // 0: the page once
  bool forget = false;  // the host's record of the panel removed and not kept
  // Both: the panel's row, null while no --panel was given.
  const EPD_PanelRow *panel = nullptr;
  // Both: the grey mode's levels (4) when --grey asked for it, else 0.
  int greyLevels = 0;
  // epd grey-card --use: the three patches chosen, as given.
  std::string greyChoice;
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
// epd's --rotate, --box, --align, --cycles, --wait-ms and --every
// (shell_option_values.cpp).
bool parseRotate(const std::string &value, OptionValues &values, std::string &error);
bool parseBox(const std::string &value, OptionValues &values, std::string &error);
bool parseAlign(const std::string &value, OptionValues &values, std::string &error);
bool parseCycles(const std::string &value, OptionValues &values, std::string &error);
bool parseWaitMs(const std::string &value, OptionValues &values, std::string &error);
bool parseEvery(const std::string &value, OptionValues &values, std::string &error);

// A whole number of at most five digits and no more than largest, as the
// options take their sizes and levels; false for anything else.
bool parseNumber(const std::string &text, int largest, int &value);

// The dithering names for a help line, `first` marked as the default:
// "threshold (the default), floyd-steinberg or atkinson".
std::string ditherChoices(imaging::Dither first);
// The panels' names for a help line, the default marked: "2.13 (the
// default), 2.9, 2.66, 1.54 or 4.2".
std::string panelChoices();

}  // namespace command_line
