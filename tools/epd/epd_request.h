// The words of an epd command (show, update, text, clear, sleep, status), read by the
// option table, as what it is asked to do.
#pragma once

#include <string>
#include <vector>

#include "dither.h"
#include "frame_conversion.h"
#include "option_values.h"
#include "panel_steps.h"
#include "subcommands.h"
#include "text_picture.h"

namespace tools::epd {

using command_line::Subcommand;
using command_line::Turn;

// The commands that send the panel something, and status, which says what
// the host's record of it says; image and doctor are run apart.
constexpr command_line::Subcommands kPanelCommands =
    command_line::kShow | command_line::kUpdate | command_line::kText | command_line::kClear |
    command_line::kSleep | command_line::kClean | command_line::kShowUrl | command_line::kStatus;

struct Request {
  Subcommand command = command_line::kShow;
  std::string picture;  // text: the text to draw; show-url: the page
  Refresh refresh = Refresh::Full;
  imaging::FrameConversion conversion{{imaging::kPictureDither}};
  Turn turn = Turn::BySize;  // show
  bool atGiven = false;      // update: a smaller picture placed, not the whole glass
  int x = 0;
  int y = 0;
  bool forget = false;                  // the host's record of the panel removed and not kept
  bool verbose = false;                 // the driver's console lines on standard output
  const EPD_PanelRow *panel = nullptr;  // --panel's, or null
  int rotation = command_line::kRotationNotGiven;  // --rotate's, then the one chosen
  TextLayout text;
  int cycles = command_line::kDefaultCleanCycles;
  int waitMs = command_line::kDefaultPageWaitMs;
  int everySeconds = 0;  // show-url: 0 for once
  int greyLevels = 0;    // show --grey: 4
};

bool takesPicture(Subcommand command);

// args[0] is the command's name, one of kPanelCommands. False with the reason
// in error; help set when the words ask for the usage.
bool readRequest(const std::vector<std::string> &args, Request &request, bool &help,
                 std::string &error);

}  // namespace tools::epd
