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
#include "panel_steps.h"
#include "picture_input.h"
#include "picture_placement.h"
#include "printable_text.h"
#include "record_status.h"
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

// The record, written after the operation, says what the panel holds; a
// record that cannot be written leaves the next command an unknown panel.
int recordedStatus(EPD_Record &record, EPD_Fault fault, std::string &error) {
  if (fault != EPD_FAULT_NONE) return faultStatus(fault, error);
  const std::string why = EPD_Record_Write_Problem(&record);
  if (!why.empty()) {
    error = "the picture is shown, but later updates will be refused: " + why;
  }
  return kExitDone;
}

// Before a partial window: a row with a partial refresh, said before the
// panel is asked anything.
bool refuseWindowsOfRow(const EPD_PanelRow &panel, std::string &error) {
  if (panel.partialRefresh != EPD_REFRESH_NONE) return false;
  error = std::string("the ") + panel.name +
          "-inch panel has no partial refresh the driver knows (it takes a waveform from the "
          "host); show the whole picture with epd show";
  return true;
}

// And a panel whose glass the record knows, as this row: the rest of the
// glass is drawn from it.
bool refuseUnknownGlass(const PanelChoice &choice, const EPD_Record &record,
                        const std::string &command, std::string &error) {
  if (EPD_Record_Picture(&record) != nullptr) return false;
  const EPD_PanelRow &panel = *choice.panel;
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

// The picture on the whole glass as show takes it, turned as the panel is
// mounted; false with the reason when its size makes no frame (name is what
// the reason calls it).
bool wholeGlassFrame(const Request &request, const EPD_PanelRow &panel,
                     const support::GrayPicture &given, const std::string &name,
                     imaging::ConvertedFrame &frame, std::string &error) {
  const ViewedPicture viewed =
      withoutHalfTurn(given, 0, 0, request.rotation, imaging::geometryOf(panel));
  Request asViewed = request;
  asViewed.rotation = viewed.rotation;
  const imaging::FrameConversion how = conversionFor(asViewed, panel, viewed.picture);
  frame = request.greyLevels != 0 ? imaging::convertToGreyFrame(viewed.picture, how)
                                  : imaging::convertToFrame(viewed.picture, how);
  if (frame.status == imaging::FrameStatus::Done) return true;
  error = name + " " + frame.problem +
          (request.command == command_line::kUpdate ? "; --at X,Y places a smaller picture"
                                                    : wayOutOfSize(how.orientation, frame));
  return false;
}

int showPicture(const Request &request, const PanelChoice &choice,
                const support::GrayPicture &given, const std::string &name, std::string &error) {
  const EPD_PanelRow &panel = *choice.panel;
  imaging::ConvertedFrame frame;
  if (!wholeGlassFrame(request, panel, given, name, frame, error)) return kExitUnusableInput;
  // Opened once the input is known to be usable: on the emulator, asking for
  // the panel's place starts the emulated board.
  const PanelRecord record = openRecord(panel, request.forget);
  if (request.greyLevels != 0) {
    // The memories will hold grey planes, which the record cannot say: it is
    // forgotten before the first byte, so the next update is a full refresh;
    // and a fast refresh after grey is a full one.
    EPD_Record_Forget(record.get());
    const EPD_Fault fault = showGreyFrame(panel, frame.bytes);
    EPD_Grey_Note_Shown(1);
    return faultStatus(fault, error);
  }
  const Refresh refresh = EPD_Grey_Was_Shown() ? Refresh::Full : request.refresh;
  const int status = recordedStatus(*record, showFrame(*record, frame.bytes, refresh), error);
  if (status == kExitDone) EPD_Grey_Note_Shown(0);
  return status;
}

// A picture placed on the glass over what the record says it shows.
int placedUpdate(const PanelChoice &choice, bool forget, const PlacedPicture &placed,
                 const std::string &command, std::string &error) {
  if (refuseWindowsOfRow(*choice.panel, error)) return kExitUnusableInput;
  const PanelRecord record = openRecord(*choice.panel, forget);
  if (refuseUnknownGlass(choice, *record, command, error)) return kExitUnusableInput;
  return recordedStatus(*record, updateRect(*record, placed.frame, placed.rect), error);
}

// update with a picture of the whole glass: what changed from what the record
// says the glass shows, or a full refresh when it is due.
int updateWholeGlass(const Request &request, const PanelChoice &choice,
                     const support::GrayPicture &picture, const std::string &name,
                     std::string &error) {
  imaging::ConvertedFrame frame;
  if (!wholeGlassFrame(request, *choice.panel, picture, name, frame, error)) {
    return kExitUnusableInput;
  }
  const PanelRecord record = openRecord(*choice.panel, request.forget);
  return recordedStatus(*record, updateFrame(*record, frame.bytes), error);
}

// update --at: the picture as one partial window at (x, y) of the glass.
int updatePlaced(const Request &request, const PanelChoice &choice,
                 const support::GrayPicture &picture, const std::string &name, std::string &error) {
  PlacedPicture placed;
  std::string problem;
  if (!placePicture(*choice.panel, picture, request.x, request.y, request.rotation,
                    request.conversion.quantise, placed, problem)) {
    error = name + " " + problem;
    return kExitUnusableInput;
  }
  return placedUpdate(choice, request.forget, placed, "epd update", error);
}

// show-url: the page at the glass's size as the viewer sees it, shown whole;
// with --every, rendered again after each wait and sent as an update of the
// whole glass, so the record sends what changed and refreshes in full at the
// advised cadence. A render that fails later is said and the next one tried.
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
  while (status == kExitDone && request.everySeconds > 0) {
    delay(static_cast<unsigned>(request.everySeconds) * kMillisecondsPerSecond);
    if (!renderPage(chromium, url, shot, page, error)) {
      err << "epd show-url: " << error << "\n";
      error.clear();
      continue;
    }
    status = updateWholeGlass(whole, choice, page, url, error);
  }
  return status;
}

int status(const PanelChoice &choice, EPD_Record &record, std::ostream &out) {
  EPD_RecordStatus status;
  EPD_Record_Get_Status(&record, &status);
  out << recordStatusText(*choice.panel, status);
  return kExitDone;
}

// Everything the panel is sent is worked out before the first byte, so a
// picture that cannot be used leaves the panel untouched.
int run(const Request &request, const PanelChoice &choice, std::ostream &out, std::ostream &err,
        std::string &error) {
  const EPD_PanelRow &panel = *choice.panel;
  support::GrayPicture picture;
  if (takesPicture(request.command) && !imaging::readPicture(request.picture, picture, error)) {
    return kExitUnusableInput;
  }
  // Opened once the input is known to be usable: on the emulator, asking for
  // the panel's place starts the emulated board.
  PanelRecord record;
  const auto opened = [&]() -> EPD_Record & {
    record = openRecord(panel, request.forget);
    return *record;
  };
  switch (request.command) {
    case command_line::kShow:
      return showPicture(request, choice, picture, imaging::inputName(request.picture), error);
    case command_line::kUpdate: {
      const std::string name = imaging::inputName(request.picture);
      return request.atGiven ? updatePlaced(request, choice, picture, name, error)
                             : updateWholeGlass(request, choice, picture, name, error);
    }
    case command_line::kText: {
      PlacedPicture placed;
      std::string problem;
      if (!placeText(panel, request.picture, request.text, request.x, request.y, request.rotation,
                     placed, problem)) {
        error = support::quoted(request.picture) + " " + problem;
        return kExitUnusableInput;
      }
      return placedUpdate(choice, request.forget, placed, "epd text", error);
    }
    case command_line::kClear: {
      EPD_Record &cleared = opened();
      const int status = recordedStatus(cleared, clearGlass(cleared), error);
      if (status == kExitDone) EPD_Grey_Note_Shown(0);
      return status;
    }
    case command_line::kClean: {
      EPD_Record &cleaned = opened();
      const int status = recordedStatus(cleaned, cleanGlass(cleaned, panel, request.cycles), error);
      if (status == kExitDone) EPD_Grey_Note_Shown(0);
      return status;
    }
    case command_line::kShowUrl:
      return showPage(request, choice, err, error);
    case command_line::kSleep: {
      EPD_Record &asleep = opened();
      return recordedStatus(asleep, sleepPanel(asleep), error);
    }
    case command_line::kStatus:
      return status(choice, opened(), out);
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
  const int exitStatus = run(request, choice, out, err, error);
  if (!error.empty()) err << "epd " << args[0] << ": " << error << "\n";
  return exitStatus;
}

}  // namespace tools::epd
