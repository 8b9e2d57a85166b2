// The words of an epd command (show, update, text, clear, sleep) as what it
// is asked to do.
#ifndef EPD_SHELL_EPD_REQUEST_H
#define EPD_SHELL_EPD_REQUEST_H

#include <string>
#include <vector>

#include "dither.h"
#include "frame_conversion.h"
#include "panel_steps.h"

namespace epd_shell {

enum class Command { Show, Update, Text, Clear, Sleep };

// Pictures are mostly photos and screenshots, whose greys a threshold would
// flatten; Floyd-Steinberg is also what the Python module and Pillow use, so
// a picture looks the same through each.
constexpr epd_image::Dither kPictureDither = epd_image::Dither::FloydSteinberg;

// show: the way round the picture is held; by its size unless a flag says.
enum class Turn { BySize, Landscape, Portrait };

struct Request {
  Command command = Command::Show;
  std::string picture;  // text: the text to draw
  Refresh refresh = Refresh::Full;
  epd_image::FrameConversion conversion{{kPictureDither}};
  Turn turn = Turn::BySize;
  bool atGiven = false;
  int fontHeight = 24;
  int x = 0;
  int y = 0;
  bool verbose = false;  // the driver's console lines on standard output
};

bool commandNamed(const std::string &word, Command &command);
bool takesPicture(Command command);

// args[0] is the command's name. False with the reason in error; help set
// when the words ask for the usage.
bool parseRequest(const std::vector<std::string> &args, Request &request, bool &help,
                  std::string &error);

}  // namespace epd_shell

#endif
