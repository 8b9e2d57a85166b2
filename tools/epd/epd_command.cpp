#include "epd_command.h"

#include <cctype>
#include <cstdlib>

#include "board_failure.h"
#include "commands.h"
#include "doctor.h"
#include "frame_conversion.h"
#include "options.h"
#include "panel_record.h"
#include "panel_steps.h"
#include "picture_input.h"
#include "picture_placement.h"

namespace epd_shell {
namespace {

constexpr int kExitDone = epd_image::kExitDone;
constexpr int kExitUnusableInput = epd_image::kExitUnusableInput;
constexpr int kExitUsage = epd_image::kExitUsage;
constexpr int kExitPanelFault = 3;
constexpr int kExitBoardFault = 4;

// The driver's fault in one line, with the board's own words and what to do.
int faultStatus(EPD_Fault fault, std::string &error) {
  if (fault == EPD_FAULT_NONE) return kExitDone;
  const char *board = epd_board_failure();
  error = EPD_Fault_Message(fault);
  if (board != nullptr) error += std::string(": ") + board;
  error += std::string("; ") + EPD_Fault_Advice(fault);
  const bool boardFault = fault == EPD_FAULT_BOARD || fault == EPD_FAULT_BOARD_SETUP;
  return boardFault ? kExitBoardFault : kExitPanelFault;
}

// A full picture in both memories is what a later partial update needs.
int afterWholePicture(EPD_Fault fault, bool bothMemories, std::string &error) {
  if (fault != EPD_FAULT_NONE || !bothMemories) {
    forgetKnownPicture();
    return faultStatus(fault, error);
  }
  std::string why;
  if (!rememberKnownPicture(why)) {
    error = "the picture is shown, but later updates will be refused: " + why;
  }
  return kExitDone;
}

// A failed partial update leaves the memories unknown.
int partialStatus(EPD_Fault fault, std::string &error) {
  if (fault != EPD_FAULT_NONE) forgetKnownPicture();
  return faultStatus(fault, error);
}

bool refuseUnknownPanel(const std::string &command, std::string &error) {
  if (panelHoldsAKnownPicture()) return false;
  error =
      "the panel shows no picture this machine put there since it started (a new panel, or "
      "one that lost power, holds noise that a partial refresh would draw over); run epd "
      "show PICTURE or epd clear first, then " +
      command;
  return true;
}

const char kUsage[] = R"(epd: the 2.13-inch panel from the shell.

Usage:
  epd show PICTURE [--refresh full|fast] [--portrait] [--fit] [CONVERSION]
  epd update PICTURE --at X,Y [CONVERSION]
  epd text TEXT --at X,Y [--font HEIGHT]
  epd clear
  epd sleep
  epd image COMMAND ...   the epd-image commands (epd image --help)
  epd doctor [--probe]
  epd COMMAND --help

show     the picture on the whole glass, then deep sleep
update   a smaller picture as a partial window over what the glass shows
text     UTF-8 text ("21.5 °C") as a partial window, in one of the five fonts
clear    the glass white with a full refresh, then deep sleep
sleep    the panel into deep sleep
doctor   checks the board, the SPI device and the panel's lines one by one

update and text need a panel that shows a picture epd put there since the
machine started (a new or unpowered panel holds noise that a partial refresh
would draw over): run epd show or epd clear first.

Exit status: 0 done, 1 the input could not be used or the panel shows nothing
known (nothing was sent to the panel), 2 wrong usage, 3 the panel did not
answer as it should (busy stuck, or no panel), 4 the board cannot reach the
panel (no GPIO chip or SPI device, no permission, lines or panel in use;
nothing was sent).
)";

const char kConversionHelp[] = R"(CONVERSION:
  --dither MODE   threshold (the default), floyd-steinberg or atkinson
  --threshold N   grey level from 0 to 256 at which a pixel turns white
                  (default 128)
  --invert        swap black and white
)";

const char kShowUsage[] =
    R"(Usage: epd show PICTURE [--refresh full|fast] [--portrait] [--fit] [CONVERSION]

The PNG on the whole glass, then deep sleep. A landscape picture is 250 x 122
(or 250 x 128 with the memory's hidden rows); with --portrait, 122 x 250 drawn
upright (the panel turned a quarter clockwise).
  --refresh full  (the default) the picture into both memories, the base for
                  later partial updates, and a full refresh
  --refresh fast  the fast refresh: quicker, and the second memory keeps what
                  it held, so an epd update after it compares against that
  --portrait      the picture is drawn upright
  --fit           scale a picture of another size to fit, centred on white
)";

const char kUpdateUsage[] = R"(Usage: epd update PICTURE --at X,Y [CONVERSION]

The PNG as one partial window at landscape column X and row Y of the glass,
over what the glass shows, then deep sleep. The window is widened at its top
and bottom to whole bytes (rows in steps of 8); the rows it gains turn white.
The memories that an earlier epd show left are what the partial refresh
compares with, so run epd show (or epd clear) first.
)";

const char kTextUsage[] = R"(Usage: epd text TEXT --at X,Y [--font HEIGHT]

TEXT (UTF-8: the Latin-1 letters and signs, the euro, dashes, quotes and
arrows too; a newline starts a line below) black on white, its top-left
corner at landscape column X and row Y, as one partial window over what the
glass shows, then deep sleep. --font takes a font's cell height: 8, 12, 16,
20 or 24 (the default). The window is widened to whole bytes at its top and
bottom as for epd update.
)";

const char kClearUsage[] = R"(Usage: epd clear

The glass white, both memories white, a full refresh, then deep sleep.
)";

const char kSleepUsage[] = R"(Usage: epd sleep

The panel into deep sleep (mode 1: the memories are kept).
)";

const char kDoctorUsage[] = R"(Usage: epd doctor [--probe]

Checks one by one, each with what to do when it fails: the board library's
set-up (the GPIO chip), the SPI device, and that each of the panel's four
lines can be claimed. With --probe, also pulses reset and watches whether the
busy line rises and falls after a software reset, as a connected panel's
does. Exit status 0 only when every check passed.
)";

int doctor(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  bool probe = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << kDoctorUsage;
      return kExitDone;
    }
    if (args[i] != "--probe") {
      err << "epd doctor: takes only --probe, not \"" << args[i] << "\"\n";
      return kExitUsage;
    }
    probe = true;
  }
  return runDoctor(probe, out) == 0 ? kExitDone : kExitUnusableInput;
}

enum class Command { Show, Update, Text, Clear, Sleep };

struct Request {
  Command command = Command::Show;
  std::string picture;
  Refresh refresh = Refresh::Full;
  epd_image::FrameConversion conversion;
  bool atGiven = false;
  int fontHeight = 24;
  int x = 0;
  int y = 0;
};

const char *usageOf(Command command) {
  switch (command) {
    case Command::Show:
      return kShowUsage;
    case Command::Update:
      return kUpdateUsage;
    case Command::Text:
      return kTextUsage;
    case Command::Clear:
      return kClearUsage;
    case Command::Sleep:
      return kSleepUsage;
  }
  return kUsage;
}

bool takesPicture(Command command) {
  return command == Command::Show || command == Command::Update;
}

bool takesWords(Command command) { return takesPicture(command) || command == Command::Text; }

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

bool parsePosition(const std::string &text, Request &request) {
  const std::size_t comma = text.find(',');
  return comma != std::string::npos &&
         epd_image::parseNumber(text.substr(0, comma), 65535, request.x) &&
         epd_image::parseNumber(text.substr(comma + 1), 65535, request.y);
}

// False with the reason in error; help set when the words ask for the usage.
bool parseRequest(const std::vector<std::string> &args, Request &request, bool &help,
                  std::string &error) {
  const std::string name = args[0];
  epd_image::Quantise &quantise = request.conversion.quantise;
  bool portrait = false;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string &word = args[i];
    auto value = [&](std::string &into) {
      if (i + 1 >= args.size()) {
        error = word + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string text;
    const bool option = word == "--dither" || word == "--threshold" || word == "--invert" ||
                        word == "--fit" || word == "--refresh" || word == "--portrait" ||
                        word == "--at" || word == "--font";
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
      error = "unknown option " + word + " for " + name + "; see epd " + name + " --help";
      return false;
    }
    if (word == "--dither") {
      if (!value(text)) return false;
      if (!epd_image::parseDither(text, quantise.dither, error)) return false;
    } else if (word == "--threshold") {
      if (!value(text)) return false;
      if (!epd_image::parseThreshold(text, quantise.threshold, error)) return false;
    } else if (word == "--invert") {
      quantise.invert = true;
    } else if (word == "--fit" && request.command == Command::Show) {
      request.conversion.fit = true;
    } else if (word == "--portrait" && request.command == Command::Show) {
      portrait = true;
    } else if (word == "--refresh" && request.command == Command::Show) {
      if (!value(text)) return false;
      if (text == "full") {
        request.refresh = Refresh::Full;
      } else if (text == "fast") {
        request.refresh = Refresh::Fast;
      } else {
        error = "--refresh takes full or fast, not \"" + text + "\"";
        return false;
      }
    } else if (word == "--font" && request.command == Command::Text) {
      if (!value(text)) return false;
      if (!epd_image::parseNumber(text, 999, request.fontHeight) ||
          !fontOfHeight(request.fontHeight)) {
        error = "--font takes a font's height (" + fontHeights() + "), not \"" + text + "\"";
        return false;
      }
    } else if (word == "--at" && request.command != Command::Show) {
      if (!value(text)) return false;
      if (!parsePosition(text, request)) {
        error = "--at takes X,Y in landscape pixels, such as 200,8, not \"" + text + "\"";
        return false;
      }
      request.atGiven = true;
    } else if (word.size() > 1 && word[0] == '-' &&
               !(request.command == Command::Text &&
                 std::isdigit(static_cast<unsigned char>(word[1])))) {
      error = "unknown option " + word + " for " + name + "; see epd " + name + " --help";
      return false;
    } else {
      files.push_back(word);
    }
  }
  if (portrait) request.conversion.orientation = epd_image::Orientation::Portrait;
  if (!takesWords(request.command)) {
    if (!files.empty()) {
      error = name + " takes no picture, not \"" + files[0] + "\"";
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

// Everything the panel is sent is worked out before the first byte, so a
// picture that cannot be used leaves the panel untouched.
int run(const Request &request, std::string &error) {
  epd::GrayPicture picture;
  if (takesPicture(request.command) && !epd_image::readPicture(request.picture, picture, error)) {
    return kExitUnusableInput;
  }
  switch (request.command) {
    case Command::Show: {
      const epd_image::ConvertedFrame frame =
          epd_image::convertToFrame(picture, request.conversion);
      if (frame.status != epd_image::FrameStatus::Done) {
        error = request.picture + " " + frame.problem;
        return kExitUnusableInput;
      }
      return afterWholePicture(showFrame(frame.bytes, request.refresh),
                               request.refresh == Refresh::Full, error);
    }
    case Command::Update: {
      PlacedPicture placed;
      std::string problem;
      if (!placePicture(picture, request.x, request.y, request.conversion.quantise, placed,
                        problem)) {
        error = request.picture + " " + problem;
        return kExitUnusableInput;
      }
      if (refuseUnknownPanel("epd update", error)) return kExitUnusableInput;
      return partialStatus(updateRect(placed.frame, placed.rect), error);
    }
    case Command::Text: {
      PlacedPicture placed;
      std::string problem;
      if (!placeText(request.picture, request.fontHeight, request.x, request.y, placed, problem)) {
        error = "\"" + request.picture + "\" " + problem;
        return kExitUnusableInput;
      }
      if (refuseUnknownPanel("epd text", error)) return kExitUnusableInput;
      return partialStatus(updateRect(placed.frame, placed.rect), error);
    }
    case Command::Clear:
      return afterWholePicture(clearGlass(), true, error);
    case Command::Sleep:
      return faultStatus(sleepPanel(), error);
  }
  return kExitDone;
}

}  // namespace

int runEpd(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  if (args.empty()) {
    err << "epd: no command given; see epd --help\n";
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out << kUsage << "\n" << kConversionHelp;
    return kExitDone;
  }
  if (args[0] == "image") {
    return epd_image::runEpdImage(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  if (args[0] == "doctor") return doctor(args, out, err);
  // A board failure becomes this program's one line and exit status, and the
  // library's console lines stay off standard output, which may be a pipe.
  epd_board_report_failures(1);
  EPD_Console_Quiet(1);
  Request request;
  if (!commandNamed(args[0], request.command)) {
    err << "epd: unknown command \"" << args[0]
        << "\"; the commands are show, update, text, clear, sleep, image and doctor\n";
    return kExitUsage;
  }
  bool help = false;
  std::string error;
  if (!parseRequest(args, request, help, error)) {
    err << "epd " << args[0] << ": " << error << "\n";
    return kExitUsage;
  }
  if (help) {
    out << usageOf(request.command);
    if (takesPicture(request.command)) out << "\n" << kConversionHelp;
    return kExitDone;
  }
  const int status = run(request, error);
  if (!error.empty()) err << "epd " << args[0] << ": " << error << "\n";
  return status;
}

}  // namespace epd_shell
