#include "epd_command.h"

#include "board_failure.h"
#include "doctor.h"
#include "epd_image_commands.h"
#include "epd_request.h"
#include "epd_usage.h"
#include "epd_version.h"
#include "frame_conversion.h"
#include "option_table.h"
#include "panel_choice.h"
#include "panel_geometry.h"
#include "panel_steps.h"
#include "picture_input.h"
#include "picture_placement.h"
#include "printable_text.h"
#include "record_status.h"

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
  epd_command_line::OptionValues values;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << kDoctorUsage;
      return kExitDone;
    }
    if (args[i] == "--") continue;
    const epd_command_line::OptionRow *row =
        epd_command_line::optionRow(args[i], epd_command_line::kDoctor);
    if (row == nullptr) {
      err << "epd doctor: takes only --probe and --panel NAME, not " << epd::quoted(args[i])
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
epd_image::FrameConversion conversionFor(const Request &request, const EPD_PanelRow &panel,
                                         const epd::GrayPicture &picture) {
  epd_image::FrameConversion how = request.conversion;
  how.withPlacedPicture = false;
  how.frame = epd_image::geometryOf(panel);
  if (request.turn == Turn::BySize) {
    how.orientation = epd_image::orientationOfSize(picture.width, picture.height, how.frame);
  } else {
    how.orientation = request.turn == Turn::Portrait ? epd_image::Orientation::Portrait
                                                     : epd_image::Orientation::Landscape;
  }
  return how;
}

std::string wayOutOfSize(const Request &request, const epd_image::ConvertedFrame &frame) {
  std::string wayOut;
  if (frame.fitsTurned) {
    wayOut = request.turn == Turn::Portrait ? "--landscape takes it as it lies, "
                                            : "--portrait takes it drawn upright, ";
  }
  return "; " + wayOut + "--fit scales it";
}

// A picture placed on the glass over what the record says it shows.
int placedUpdate(const PanelChoice &choice, bool forget, const PlacedPicture &placed,
                 const std::string &command, std::string &error) {
  if (refuseWindowsOfRow(*choice.panel, error)) return kExitUnusableInput;
  const PanelRecord record = openRecord(*choice.panel, forget);
  if (refuseUnknownGlass(choice, *record, command, error)) return kExitUnusableInput;
  return recordedStatus(*record, updateRect(*record, placed.frame, placed.rect), error);
}

// What update does with a picture of the whole glass: taken as show takes it.
bool wholeGlassFrame(const Request &request, const EPD_PanelRow &panel,
                     const epd::GrayPicture &picture, std::vector<std::uint8_t> &bytes,
                     std::string &error) {
  const epd_image::ConvertedFrame frame =
      epd_image::convertToFrame(picture, conversionFor(request, panel, picture));
  if (frame.status != epd_image::FrameStatus::Done) {
    error = request.picture + " " + frame.problem + "; --at X,Y places a smaller picture";
    return false;
  }
  bytes = frame.bytes;
  return true;
}

int status(const PanelChoice &choice, EPD_Record &record, std::ostream &out) {
  EPD_RecordStatus status;
  EPD_Record_Get_Status(&record, &status);
  out << recordStatusText(*choice.panel, status);
  return kExitDone;
}

// Everything the panel is sent is worked out before the first byte, so a
// picture that cannot be used leaves the panel untouched.
int run(const Request &request, const PanelChoice &choice, std::ostream &out, std::string &error) {
  const EPD_PanelRow &panel = *choice.panel;
  epd::GrayPicture picture;
  if (takesPicture(request.command) && !epd_image::readPicture(request.picture, picture, error)) {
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
    case epd_command_line::kShow: {
      const epd_image::ConvertedFrame frame =
          epd_image::convertToFrame(picture, conversionFor(request, panel, picture));
      if (frame.status != epd_image::FrameStatus::Done) {
        error = request.picture + " " + frame.problem + wayOutOfSize(request, frame);
        return kExitUnusableInput;
      }
      EPD_Record &shown = opened();
      return recordedStatus(shown, showFrame(shown, frame.bytes, request.refresh), error);
    }
    case epd_command_line::kUpdate: {
      if (!request.atGiven) {
        std::vector<std::uint8_t> frame;
        if (!wholeGlassFrame(request, panel, picture, frame, error)) return kExitUnusableInput;
        EPD_Record &updated = opened();
        return recordedStatus(updated, updateFrame(updated, frame), error);
      }
      PlacedPicture placed;
      std::string problem;
      if (!placePicture(panel, picture, request.x, request.y, request.conversion.quantise, placed,
                        problem)) {
        error = request.picture + " " + problem;
        return kExitUnusableInput;
      }
      return placedUpdate(choice, request.forget, placed, "epd update", error);
    }
    case epd_command_line::kText: {
      PlacedPicture placed;
      std::string problem;
      if (!placeText(panel, request.picture, request.fontHeight, request.x, request.y, placed,
                     problem)) {
        error = epd::quoted(request.picture) + " " + problem;
        return kExitUnusableInput;
      }
      return placedUpdate(choice, request.forget, placed, "epd text", error);
    }
    case epd_command_line::kClear: {
      EPD_Record &cleared = opened();
      return recordedStatus(cleared, clearGlass(cleared), error);
    }
    case epd_command_line::kSleep: {
      EPD_Record &asleep = opened();
      return recordedStatus(asleep, sleepPanel(asleep), error);
    }
    case epd_command_line::kStatus:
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
    return epd_image::runEpdImage(std::vector<std::string>(args.begin() + 1, args.end()), out, err,
                                  mounted.named ? mounted.panel : nullptr);
  }
  if (args[0] == "doctor") return doctor(args, out, err);
  // A board failure becomes this program's one line and exit status.
  epd_board_report_failures(1);
  Request request;
  request.command = epd_command_line::subcommandNamed(args[0], kPanelCommands);
  if (request.command == epd_command_line::kNoSubcommand) {
    err << "epd: unknown command " << epd::quoted(args[0]) << "; the commands are "
        << epd_command_line::subcommandList(epd_command_line::kEpdSubcommands) << "\n";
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
    if (takesPicture(request.command)) out << "\n" << conversionHelp();
    return kExitDone;
  }
  // The library's console lines stay off standard output, which may be a
  // pipe; a fault comes back as this program's own line.
  PanelChoice choice;
  if (!chosenPanel(args[0], request.panel, choice, err)) return kExitUsage;
  EPD_Console_Quiet(request.verbose ? 0 : 1);
  const int exitStatus = run(request, choice, out, error);
  if (!error.empty()) err << "epd " << args[0] << ": " << error << "\n";
  return exitStatus;
}

}  // namespace epd_shell
