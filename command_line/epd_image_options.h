// The command line of epd-image, read by the option table.
#pragma once

#include <string>
#include <vector>

#include "dither.h"
#include "frame_conversion.h"
#include "memory_order.h"
#include "panel_geometry.h"
#include "subcommands.h"

namespace command_line {

struct Options {
  bool help = false;
  bool version = false;
  command_line::Subcommand command = command_line::kNoSubcommand;
  std::string input;
  std::string output;  // to-source: empty for standard output; "-" is standard output
  std::string name;
  imaging::Layout layout;
  bool fit = false;
  bool header = false;
  imaging::Orientation orientation =
      imaging::Orientation::Landscape;  // --portrait: a frame drawn upright
  int scale = 1;                        // preview: pixels per panel pixel
  imaging::Quantise quantise;
  // The panel a frame is for, and whether a --panel (or the caller) named it:
  // only then is a window checked against its frame.
  const EPD_PanelRow *panel = &imaging::defaultPanel();
  bool panelGiven = false;
  // --grey 4: the grey mode's two planes of a frame; 0 for black and white.
  int greyLevels = 0;
  // The options that decide the result, spelt out, for the array's comment.
  std::string madeBy;
};

// What epd-image --help says.
std::string usage();

// False with a one-line reason in error when the words do not make a command.
// panel, when not null, is the caller's choice of panel, which a --panel
// overrides (epd's EPD_PANEL).
bool readOptions(const std::vector<std::string> &args, Options &options, std::string &error,
                 const EPD_PanelRow *panel = nullptr);

}  // namespace command_line
