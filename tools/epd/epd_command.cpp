#include "epd_command.h"

#include "board_failure.h"
#include "clean_cycles.h"
#include "doctor.h"
#include "epd_image_commands.h"
#include "epd_panel_care.h"
#include "epd_request.h"
#include "epd_usage.h"
#include "epd_version.h"
#include "frame_conversion.h"
#include "grey_card.h"
#include "grey_dither.h"
#include "grey_steps.h"
#include "input_file.h"
#include "mounting.h"
#include "option_table.h"
#include "page_render.h"
#include "panel_choice.h"
#include "panel_geometry.h"
#include "panel_record.h"
#include "panel_steps.h"
#include "picture_input.h"
#include "picture_placement.h"
#include "printable_text.h"
#include "wiringPi.h"

namespace tools::epd {
namespace {

constexpr int kExitDone = command_line::kExitDone;
constexpr int kExitUnusableInput = command_line::kExitUnusableInput;
constexpr int kExitUsage = command_line::kExitUsage;
constexpr int kExitPanelFault = 3;
constexpr int kExitBoardFault = 4;

// The driver's fault in one line, with the board's own words and what to do.
int faultStatus(EPD_Fault fault, std::string &error) {
  if (fault == EPD_FAULT_NONE) return kExitDone;
  const char *board = epd_board_failure();
  error = EPD_Fault_Message(fault);
  // The board's line says what to do itself.
  error +=
      board != nullptr ? std::string(": ") + board : std::string("; ") + EPD_Fault_Advice(fault);
  const bool boardFault = fault == EPD_FAULT_BOARD || fault == EPD_FAULT_BOARD_SETUP;
  return boardFault ? kExitBoardFault : kExitPanelFault;
}

// A full picture in both memories is what a later partial update needs.
int afterWholePicture(const EPD_PanelRow &panel, EPD_Fault fault, bool bothMemories,
                      std::string &error) {
  if (fault != EPD_FAULT_NONE || !bothMemories) {
    forgetKnownPicture();
    return faultStatus(fault, error);
  }
  std::string why;
  if (!rememberKnownPicture(panel, why)) {
    error = "the picture is shown, but later updates will be refused: " + why;
  }
  return kExitDone;
}

// A failed partial update leaves the memories unknown.
int partialStatus(EPD_Fault fault, std::string &error) {
  if (fault != EPD_FAULT_NONE) forgetKnownPicture();
  return faultStatus(fault, error);
}

// Before a partial update: a panel this machine put a whole picture on, as
// this row, and a row with a partial refresh.
bool refusePartialUpdate(const PanelChoice &choice, const std::string &command,
                         std::string &error) {
  const EPD_PanelRow &panel = *choice.panel;
  if (panel.partialRefresh == EPD_REFRESH_NONE) {
    error = std::string("the ") + panel.name +
            "-inch panel has no partial refresh the driver knows (it takes a waveform from the "
            "host); show the whole picture with epd show";
    return true;
  }
  if (panelHoldsAKnownPicture(panel)) return false;
  const std::string asRow =
      choice.named ? std::string(" as the ") + panel.name + "-inch panel" : std::string();
  error = "the panel shows no picture this machine put there" + asRow +
          " since it started (a new panel, or one that lost power, holds noise that a partial "
          "refresh would draw over); run epd show PICTURE or epd clear first, then " +
          command;
  return true;
}

// The panel --panel or EPD_PANEL names, emulated on a PC unless the
// emulator's own setting says otherwise; false after epd's line on err.
bool chosenPanel(const std::string &command, const EPD_PanelRow *option, PanelChoice &choice,
                 std::ostream &err) {
  std::string error;
  if (!choosePanel(option, choice, error)) {
    err << "epd " << command << ": " << error << "\n";
    return false;
  }
  emulateNamedPanel(choice);
  return true;
}

// Every word, after -- too, is one of the doctor's options (with its value)
// or --help: it takes no file.
int doctor(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  command_line::OptionValues values;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << kDoctorUsage;
      return kExitDone;
    }
    if (args[i] == "--") continue;
    const command_line::OptionRow *row = command_line::optionRow(args[i], command_line::kDoctor);
    if (row == nullptr) {
      err << "epd doctor: takes only --probe and --panel NAME, not " << support::quoted(args[i])
          << "\n";
      return kExitUsage;
    }
    std::string value;
    if (row->valueName != nullptr) {
      if (i + 1 == args.size()) {
        err << "epd doctor: " << args[i] << " needs a value\n";
        return kExitUsage;
      }
      value = args[++i];
    }
    // --verbose, which every command takes, changes nothing: the doctor's
    // report is what it is for, and its checks keep the driver's lines to
    // themselves.
    std::string error;
    if (!row->parse(value, values, error)) {
      err << "epd doctor: " << error << "\n";
      return kExitUsage;
    }
  }
  PanelChoice choice;
  if (!chosenPanel("doctor", values.panel, choice, err)) return kExitUsage;
  return runDoctor(choice, values.probe, out, err) == 0 ? kExitDone : kExitUnusableInput;
}

// What show does with the picture's size: the way round it is held on the
// panel's glass, and the way out when the size does not make a frame.
imaging::FrameConversion conversionFor(const Request &request, const EPD_PanelRow &panel,
                                       const support::GrayPicture &picture) {
  imaging::FrameConversion how = request.conversion;
  how.withPlacedPicture = false;
  how.frame = imaging::geometryOf(panel);
  if (request.turn == Turn::BySize && turnedUpright(request.rotation)) {
    how.orientation = imaging::Orientation::Portrait;
  } else if (request.turn == Turn::BySize) {
    how.orientation = imaging::orientationOfSize(picture.width, picture.height, how.frame);
  } else {
    how.orientation = request.turn == Turn::Portrait ? imaging::Orientation::Portrait
                                                     : imaging::Orientation::Landscape;
  }
  return how;
}

std::string wayOutOfSize(imaging::Orientation taken, const imaging::ConvertedFrame &frame) {
  std::string wayOut;
  if (frame.fitsTurned) {
    wayOut = taken == imaging::Orientation::Portrait ? "--landscape takes it as it lies, "
                                                     : "--portrait takes it drawn upright, ";
  }
  return "; " + wayOut + "--fit scales it";
}

// The picture on the whole glass, as show puts it; name is what the
// reasons call it.
int showPicture(const Request &request, const PanelChoice &choice,
                const support::GrayPicture &given, const std::string &name, std::string &error) {
  const EPD_PanelRow &panel = *choice.panel;
  const ViewedPicture viewed =
      withoutHalfTurn(given, 0, 0, request.rotation, imaging::geometryOf(panel));
  Request asViewed = request;
  asViewed.rotation = viewed.rotation;
  const imaging::FrameConversion how = conversionFor(asViewed, panel, viewed.picture);
  const bool grey = request.greyLevels != 0;
  const imaging::ConvertedFrame frame = grey ? imaging::convertToGreyFrame(viewed.picture, how)
                                             : imaging::convertToFrame(viewed.picture, how);
  if (frame.status != imaging::FrameStatus::Done) {
    error = name + " " + frame.problem + wayOutOfSize(how.orientation, frame);
    return kExitUnusableInput;
  }
  // The memories then hold grey planes: update and text wait for a
  // full picture, and a fast refresh after it is a full one.
  if (grey) {
    const int status = afterWholePicture(panel, showGreyFrame(panel, frame.bytes), false, error);
    EPD_Grey_Note_Shown(1);
    return status;
  }
  // Asked only now: on the emulator the panel's place starts the panel.
  const Refresh refresh = EPD_Grey_Was_Shown() ? Refresh::Full : request.refresh;
  const int status = afterWholePicture(panel, showFrame(panel, frame.bytes, refresh),
                                       refresh == Refresh::Full, error);
  if (status == kExitDone) EPD_Grey_Note_Shown(0);
  return status;
}

// The picture as one partial window at (x, y) of the glass, as update puts it.
int updatePicture(const Request &request, const PanelChoice &choice,
                  const support::GrayPicture &picture, int x, int y, const std::string &name,
                  std::string &error) {
  const EPD_PanelRow &panel = *choice.panel;
  PlacedPicture placed;
  std::string problem;
  if (!placePicture(panel, picture, x, y, request.rotation, request.conversion.quantise, placed,
                    problem)) {
    error = name + " " + problem;
    return kExitUnusableInput;
  }
  if (refusePartialUpdate(choice, "epd update", error)) return kExitUnusableInput;
  return partialStatus(updateRect(panel, placed.frame, placed.rect), error);
}

// show-url: the page at the glass's size as the viewer sees it, shown whole;
// with --every, rendered again after each wait and sent as an update of the
// whole glass, and after the advised number of those as a full refresh. A
// render that fails later is said and the next one tried.
int showPage(const Request &request, const PanelChoice &choice, std::ostream &err,
             std::string &error) {
  std::string chromium;
  if (!findChromium(chromium, error)) return kExitUnusableInput;
  const ViewedSize glass = viewedGlass(imaging::geometryOf(*choice.panel), request.rotation);
  const std::string url = pageUrl(request.picture);
  const PageShot shot{glass.width, glass.height, request.waitMs};
  support::GrayPicture page;
  if (!renderPage(chromium, url, shot, page, error)) return kExitUnusableInput;
  Request whole = request;
  whole.turn = Turn::BySize;
  int status = showPicture(whole, choice, page, url, error);
  constexpr unsigned kMillisecondsPerSecond = 1000;
  for (int updates = 0; status == kExitDone && request.everySeconds > 0;) {
    delay(static_cast<unsigned>(request.everySeconds) * kMillisecondsPerSecond);
    if (!renderPage(chromium, url, shot, page, error)) {
      err << "epd show-url: " << error << "\n";
      error.clear();
      continue;
    }
    if (updates == EPD_PARTIALS_PER_FULL_REFRESH) {
      updates = 0;
      status = showPicture(whole, choice, page, url, error);
    } else {
      ++updates;
      status = updatePicture(whole, choice, page, 0, 0, url, error);
    }
  }
  return status;
}

// Everything the panel is sent is worked out before the first byte, so a
// picture that cannot be used leaves the panel untouched.
int run(const Request &request, const PanelChoice &choice, std::ostream &err, std::string &error) {
  const EPD_PanelRow &panel = *choice.panel;
  support::GrayPicture picture;
  if (takesPicture(request.command) && !imaging::readPicture(request.picture, picture, error)) {
    return kExitUnusableInput;
  }
  switch (request.command) {
    case command_line::kShow:
      return showPicture(request, choice, picture, imaging::inputName(request.picture), error);
    case command_line::kUpdate:
      return updatePicture(request, choice, picture, request.x, request.y,
                           imaging::inputName(request.picture), error);
    case command_line::kText: {
      PlacedPicture placed;
      std::string problem;
      if (!placeText(panel, request.picture, request.text, request.x, request.y, request.rotation,
                     placed, problem)) {
        error = support::quoted(request.picture) + " " + problem;
        return kExitUnusableInput;
      }
      if (refusePartialUpdate(choice, "epd text", error)) return kExitUnusableInput;
      return partialStatus(updateRect(panel, placed.frame, placed.rect), error);
    }
    case command_line::kClear: {
      const int status = afterWholePicture(panel, clearGlass(panel), true, error);
      if (status == kExitDone) EPD_Grey_Note_Shown(0);
      return status;
    }
    case command_line::kClean: {
      const int status = afterWholePicture(panel, cleanGlass(panel, request.cycles), true, error);
      if (status == kExitDone) EPD_Grey_Note_Shown(0);
      return status;
    }
    case command_line::kShowUrl:
      return showPage(request, choice, err, error);
    case command_line::kSleep:
      return faultStatus(sleepPanel(panel), error);
    default:
      break;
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
    out << usage();
    return kExitDone;
  }
  if (args[0] == "--version") {
    out << "epd " EPD_TOOLKIT_VERSION "\n";
    return kExitDone;
  }
  if (args[0] == "image") {
    // The mounted panel EPD_PANEL names is the conversions' too; a --panel
    // among the words is epd-image's own.
    PanelChoice mounted;
    if (!chosenPanel("image", nullptr, mounted, err)) return kExitUsage;
    return command_line::runEpdImage(std::vector<std::string>(args.begin() + 1, args.end()), out,
                                     err, mounted.named ? mounted.panel : nullptr);
  }
  if (args[0] == "doctor") return doctor(args, out, err);
  if (args[0] == "grey-card") return runGreyCard(args, out, err);
  // A board failure becomes this program's one line and exit status.
  epd_board_report_failures(1);
  Request request;
  request.command = command_line::subcommandNamed(args[0], kPanelCommands);
  if (request.command == command_line::kNoSubcommand) {
    err << "epd: unknown command " << support::quoted(args[0]) << "; the commands are "
        << command_line::subcommandList(command_line::kEpdSubcommands) << "\n";
    return kExitUsage;
  }
  bool help = false;
  std::string error;
  if (!readRequest(args, request, help, error)) {
    err << "epd " << args[0] << ": " << error << "\n";
    return kExitUsage;
  }
  if (help) {
    out << usageOf(request.command);
    if (takesPicture(request.command) || request.command == command_line::kShowUrl)
      out << "\n" << conversionHelp();
    return kExitDone;
  }
  // The library's console lines stay off standard output, which may be a
  // pipe; a fault comes back as this program's own line.
  PanelChoice choice;
  if (!chosenPanel(args[0], request.panel, choice, err)) return kExitUsage;
  if (!chooseRotation(request.rotation, request.rotation, error)) {
    err << "epd " << args[0] << ": " << error << "\n";
    return kExitUsage;
  }
  EPD_Console_Quiet(request.verbose ? 0 : 1);
  const int status = run(request, choice, err, error);
  if (!error.empty()) err << "epd " << args[0] << ": " << error << "\n";
  return status;
}

}  // namespace tools::epd
