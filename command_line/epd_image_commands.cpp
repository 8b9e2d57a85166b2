/*
 * Runs one epd-image command, from its words to an exit status. to-source and preview share one
 * conversion, from a picture file to bytes in memory order, and differ in what they write from it;
 * to-png goes the other way, from an array or raw bytes back to a picture. A step that fails
 * leaves its reason in the error string passed down to it, and runEpdImage alone prints that
 * reason. The options travel by non-const reference because a strip's window count stays 0 until
 * the input's size gives it.
 */
#include "epd_image_commands.h"

#include <algorithm>
#include <new>

#include "array_reader.h"
#include "array_source.h"
#include "epd_image_options.h"
#include "epd_version.h"
#include "fit.h"
#include "frame_conversion.h"
#include "grey_dither.h"
#include "input_file.h"
#include "output_destination.h"
#include "picture_input.h"
#include "preview_picture.h"

namespace command_line {
namespace {

// Filled only when a conversion succeeds. to-source needs the bytes alone; preview also needs the
// placed picture, to set it beside what the bytes show.
struct Conversion {
  std::vector<std::uint8_t> bytes;  // in the destination's memory order
  support::GrayPicture placed;      // what they were made from, fitted
  bool thinLinesLost = false;
};

std::string sizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

bool endsWith(const std::string &text, const std::string &ending) {
  // The size test must come first: the sizes are unsigned, so for "a.b" against ".bin" 3 - 4 would
  // wrap to a huge position and compare would throw.
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The bytes for the window (or strip of windows, or icon) and the grey picture they
// were made from; false with the reason otherwise.
bool convertWindow(support::GrayPicture &picture, Options &options, Conversion &conversion,
                   std::string &error) {
  imaging::Layout &layout = options.layout;
  // A count of 0 stands for a strip whose number of windows is not known yet. With 40 x 20
  // windows, a 120 x 20 picture gives 120 / 40 = 3 of them, while one 130 wide leaves 10 over and
  // is refused. The width is tested for being above 0 because 0 % 40 is 0 as well and would pass
  // as a strip of none.
  if (layout.count == 0) {
    if (picture.height != layout.height || picture.width <= 0 ||
        picture.width % layout.width != 0) {
      error = options.input + " is " + sizeText(picture.width, picture.height) + "; a strip of " +
              sizeText(layout.width, layout.height) +
              " windows must be a whole number of them wide and " + std::to_string(layout.height) +
              " tall";
      return false;
    }
    // Set in the caller's options, not in a copy: the memory order below, the array's text and the
    // preview all work from this same layout afterwards.
    layout.count = picture.width / layout.width;
  } else if (picture.width != layout.width || picture.height != layout.height) {
    if (!options.fit) {
      const bool icon = layout.destination == imaging::Destination::Icon;
      error = options.input + " is " + sizeText(picture.width, picture.height) + "; the " +
              (icon ? "icon" : "window") + " takes " + sizeText(layout.width, layout.height) +
              "; --fit scales it";
      return false;
    }
    // Only a picture of the wrong size gets here, so --fit changes nothing for one that already
    // matches. The check for lost lines needs the unfitted picture, where it was placed and the
    // final bits, so it has to wait until the bits are made.
    const imaging::Placement placement = imaging::placementIn(picture, layout.width, layout.height);
    const support::GrayPicture fitted = imaging::fitInto(picture, layout.width, layout.height);
    const imaging::Bits bits = imaging::toBits(fitted, options.quantise);
    conversion.thinLinesLost = imaging::fitLostLines(picture, placement, bits, options.quantise);
    conversion.bytes = imaging::toMemoryOrder(bits, layout);
    conversion.placed = fitted;
    return true;
  }
  // The bits are made before the picture is moved away, so these two lines cannot change places.
  // The caller's picture is used up afterwards.
  conversion.bytes = imaging::toMemoryOrder(imaging::toBits(picture, options.quantise), layout);
  conversion.placed = std::move(picture);
  return true;
}

// Reads the input and sends it down one of two ways: windows, strips and icons go to
// convertWindow, whole frames to the frame conversion, which also handles orientation and greys.
bool convertInput(Options &options, Conversion &conversion, std::string &error) {
  support::GrayPicture picture;
  if (!imaging::readPicture(options.input, picture, error)) return false;
  if (options.layout.destination != imaging::Destination::Frame) {
    return convertWindow(picture, options, conversion, error);
  }
  const imaging::FrameConversion how = {options.quantise, options.fit, options.orientation, true,
                                        imaging::geometryOf(*options.panel)};
  imaging::ConvertedFrame frame = options.greyLevels != 0
                                      ? imaging::convertToGreyFrame(picture, how)
                                      : imaging::convertToFrame(picture, how);
  if (frame.status != imaging::FrameStatus::Done) {
    const bool portrait = options.orientation == imaging::Orientation::Portrait;
    std::string wayOut;
    // The hint is added only when the picture would fit the other way round, and names the change
    // from the orientation now in force: leave --portrait out if it was given, add it if not.
    // Otherwise the line offers --fit alone.
    if (frame.fitsTurned) {
      wayOut = portrait ? "leave out --portrait for a landscape picture, "
                        : "--portrait takes it drawn upright, ";
    }
    error = options.input + " " + frame.problem + "; " + wayOut + "--fit scales it";
    return false;
  }
  conversion.bytes = std::move(frame.bytes);
  conversion.placed = std::move(frame.placed);
  conversion.thinLinesLost = frame.thinLinesLost;
  return true;
}

// Shrinking keeps an area's mean grey, which a threshold cannot show for a
// line much thinner than the step.
void noteLostLines(const Options &options, const Conversion &conversion, std::ostream &err) {
  // A note, not a failure: the exit status is left alone, and the line goes to the error stream so
  // that it cannot end up inside an array written to standard output.
  if (!conversion.thinLinesLost) return;
  err << "epd-image: note: --fit shrank " << options.input
      << " and most of its thin dark lines faded to greys that turned white; --dither "
      << imaging::ditherName(imaging::Dither::FloydSteinberg) << " keeps them as dots\n";
}

int toSource(Options &options, std::ostream &out, std::ostream &err, std::string &error) {
  Conversion conversion;
  if (!convertInput(options, conversion, error)) return kExitUnusableInput;
  noteLostLines(options, conversion, err);
  // The header is built without the bytes, yet the picture has been converted by now, so --header
  // fails on an unusable input just as the source does. The recorded command gets --header added,
  // since madeBy does not include it.
  const std::string source =
      options.header ? imaging::arrayHeader({options.name, options.madeBy + " --header",
                                             &options.layout, options.greyLevels != 0})
                     : imaging::arraySource(
                           {options.name, options.madeBy, &options.layout, options.greyLevels != 0},
                           conversion.bytes);
  return imaging::writeOutput(options.output.empty() ? imaging::kStandardStream : options.output,
                              source, out, error)
             ? kExitDone
             : kExitUnusableInput;
}

// The name's ending decides how the input is read, and in lower case only: "a.bin" is taken byte
// for byte, while "a.BIN" or "-" is parsed as C source.
bool readArray(const Options &options, std::vector<std::uint8_t> &bytes, std::string &error) {
  std::string contents;
  if (!imaging::readInputFile(options.input, contents, error)) return false;
  if (endsWith(options.input, ".bin")) {
    bytes.assign(contents.begin(), contents.end());
    return true;
  }
  if (imaging::parseArraySource(contents, options.name, bytes, error)) return true;
  error = options.input + ": " + error;
  return false;
}

int toPng(Options &options, std::ostream &out, std::string &error) {
  std::vector<std::uint8_t> bytes;
  if (!readArray(options, bytes, error)) return kExitUnusableInput;
  imaging::Layout &layout = options.layout;
  if (options.greyLevels != 0) {
    const imaging::FrameGeometry frame = imaging::geometryOf(*options.panel);
    // The size must match exactly, as two planes of equal length are expected one after the other.
    // If one plane takes 4000 bytes, 8000 are accepted, and 4000, a black and white frame, is
    // refused.
    if (bytes.size() != 2 * layout.totalBytes()) {
      error = options.input + " holds " + std::to_string(bytes.size()) +
              " bytes; the two planes of " + layout.describe() + " take " +
              std::to_string(2 * layout.totalBytes());
      return kExitUnusableInput;
    }
    return imaging::writePngOutput(options.output, imaging::greysOfPlanes(bytes, frame), out, error)
               ? kExitDone
               : kExitUnusableInput;
  }
  const std::size_t each = layout.pictureBytes();
  // The strip's count comes from the size of the data. At 100 bytes a window, 300 bytes make 3
  // windows; 250 leave the count at 0, and the message below then asks for a multiple of 100.
  if (layout.count == 0 && !bytes.empty() && bytes.size() % each == 0) {
    layout.count = static_cast<int>(bytes.size() / each);
  }
  if (bytes.size() != layout.totalBytes()) {
    const std::string wanted =
        layout.count == 0 ? "a strip of " + sizeText(layout.width, layout.height) +
                                " windows takes a multiple of " + std::to_string(each)
                          : layout.describe() + " takes " + std::to_string(layout.totalBytes());
    error = options.input + " holds " + std::to_string(bytes.size()) + " bytes; " + wanted;
    return kExitUnusableInput;
  }
  // A strip grows by a window's width for each one found, so a long file can pass the PNG limit
  // even though every window is small. It is stopped here, before the picture is built.
  if (layout.stripWidth() > static_cast<int>(support::kLargestPictureSide)) {
    error = options.input + " holds " + layout.describe() + "; pictures up to " +
            std::to_string(support::kLargestPictureSide) + " pixels wide are written";
    return kExitUnusableInput;
  }
  return imaging::writePngOutput(options.output, imaging::toLandscape(bytes, layout), out, error)
             ? kExitDone
             : kExitUnusableInput;
}

int preview(Options &options, std::ostream &out, std::ostream &err, std::string &error) {
  Conversion conversion;
  if (!convertInput(options, conversion, error)) return kExitUnusableInput;
  noteLostLines(options, conversion, err);
  const support::GrayPicture &placed = conversion.placed;
  const int largest = static_cast<int>(support::kLargestPictureSide);
  // The longer side sets the limit and the division rounds down. Were the limit 1000 and the
  // preview 300 x 120, 1000 / 300 would give 3, so --scale 4 is refused. A result of 0 means that
  // the preview is too large even unscaled.
  const int largestScale = largest / std::max(imaging::previewWidth(placed.width), placed.height);
  if (options.scale > largestScale) {
    const std::string size = sizeText(imaging::previewWidth(placed.width) * options.scale,
                                      placed.height * options.scale) +
                             " pixels, past the " + std::to_string(largest) +
                             " a side that a PNG is written up to";
    // The picture and what the panel shows of it lie side by side.
    const int widestPreviewed = (largest - imaging::previewWidth(0)) / 2;
    // At 0 no scale would help, so the line gives the largest picture instead. previewWidth(0) is
    // what the preview takes besides the two pictures: with a limit of 1000 and 20 of that, each
    // may be (1000 - 20) / 2 = 490 wide.
    error = largestScale == 0
                ? "the preview of " + options.input + " would be " + size + "; pictures up to " +
                      std::to_string(widestPreviewed) + " pixels wide and " +
                      std::to_string(largest) + " tall are previewed"
                : "--scale " + std::to_string(options.scale) + " would make the preview of " +
                      options.input + " " + size + "; it takes --scale " +
                      std::to_string(largestScale) + " at most";
    return kExitUnusableInput;
  }
  // Only a whole frame can have rows that the glass does not show. For a window or an icon the
  // mark is the picture's height, just past its last row, so none counts as hidden.
  const int firstHiddenRow = options.layout.destination == imaging::Destination::Frame
                                 ? imaging::geometryOf(*options.panel).visibleRows
                                 : placed.height;
  // Back from the memory order, so the right half is what the panel is sent,
  // not what the converter meant to send.
  const support::GrayPicture sent =
      options.greyLevels != 0
          ? imaging::greysOfPlanes(conversion.bytes, imaging::geometryOf(*options.panel))
          : imaging::toLandscape(conversion.bytes, options.layout);
  return imaging::writePngOutput(
             options.output, imaging::previewPicture(placed, sent, firstHiddenRow, options.scale),
             out, error)
             ? kExitDone
             : kExitUnusableInput;
}

}  // namespace

// Wrong words end with kExitUsage before any file is opened; help and version end with kExitDone.
// Whatever goes wrong later, in reading, converting or writing, gives kExitUnusableInput.
int runEpdImage(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                const EPD_PanelRow *panel) {
  Options options;
  std::string error;
  if (!readOptions(args, options, error, panel)) {
    err << "epd-image: " << error << "\n";
    return kExitUsage;
  }
  if (options.help) {
    out << usage();
    return kExitDone;
  }
  if (options.version) {
    out << "epd-image " EPD_TOOLKIT_VERSION "\n";
    return kExitDone;
  }
  int status = kExitDone;
  // The largest pictures read take some hundreds of megabytes on the way.
  try {
    // The last branch takes every other command as a preview, so a command added to the table
    // needs a branch of its own here.
    if (options.command == command_line::kToSource) {
      status = toSource(options, out, err, error);
    } else if (options.command == command_line::kToPng) {
      status = toPng(options, out, error);
    } else {
      status = preview(options, out, err, error);
    }
  } catch (const std::bad_alloc &) {
    // Replaces whatever a step had left in error, and ends like any other unusable input instead
    // of letting the exception leave the function.
    error = options.input + ": not enough memory to convert it";
    status = kExitUnusableInput;
  }
  if (status != kExitDone) err << "epd-image: " << error << "\n";
  return status;
}

}  // namespace command_line
