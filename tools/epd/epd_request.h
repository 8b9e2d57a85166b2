// The words of an epd command (show, update, text, clear, sleep, status), read by the
// option table, as what it is asked to do.
#ifndef EPD_SHELL_EPD_REQUEST_H
#define EPD_SHELL_EPD_REQUEST_H

#include <string>
#include <vector>

#include "dither.h"
#include "frame_conversion.h"
#include "option_values.h"
#include "panel_steps.h"
#include "subcommands.h"

namespace epd_shell {

using epd_command_line::Subcommand;
using epd_command_line::Turn;

// The commands that send the panel something, and status, which says what
// the host's record of it says; image and doctor are run apart.
constexpr epd_command_line::Subcommands kPanelCommands =
    epd_command_line::kShow | epd_command_line::kUpdate | epd_command_line::kText |
    epd_command_line::kClear | epd_command_line::kSleep | epd_command_line::kStatus;

struct Request {
  Subcommand command = epd_command_line::kShow;
  std::string picture;  // text: the text to draw
  Refresh refresh = Refresh::Full;
  epd_image::FrameConversion conversion{{epd_image::kPictureDither}};
  Turn turn = Turn::BySize;  // show
  int fontHeight = epd_command_line::kDefaultFontHeight;
  bool atGiven = false;  // update: a smaller picture placed, not the whole glass
  int x = 0;
  int y = 0;
  bool forget = false;                  // the host's record of the panel removed and not kept
  bool verbose = false;                 // the driver's console lines on standard output
  const EPD_PanelRow *panel = nullptr;  // --panel's, or null
};

bool takesPicture(Subcommand command);

// args[0] is the command's name, one of kPanelCommands. False with the reason
// in error; help set when the words ask for the usage.
bool readRequest(const std::vector<std::string> &args, Request &request, bool &help,
                 std::string &error);

}  // namespace epd_shell

#endif
