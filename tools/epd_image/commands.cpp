/*
 * Runs one epd-image command from its arguments to an exit status. Making source and making a
 * preview share the path from PNG to bytes in memory order; making a PNG goes the other way.
 * Helpers put their reason in error and return a failure, and runEpdImage prints it. The layout
 * inside the options is shared state: a strip's window count is filled in while the input is read,
 * and later steps depend on it.
 */
#include "commands.h"

#include <fstream>
#include <iterator>

#include "array_source.h"
#include "atomic_output.h"
#include "fit.h"
#include "frame_conversion.h"
#include "options.h"

namespace epd_image {
namespace {

// A grey between black and white, so the gap stands out from the black and white half beside it.
constexpr std::uint8_t kPreviewGap = 160;
constexpr int kPreviewGapWidth = 8;

struct Conversion {
  std::vector<std::uint8_t> bytes;  // in the destination's memory order
  epd::GrayPicture placed;          // what they were made from, fitted
  bool thinLinesLost = false;
};

std::string sizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

bool endsWith(const std::string &text, const std::string &ending) {
  // The length test comes first, because the subtraction would wrap round for a text shorter than
  // the ending.
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The bytes for the window (or strip of windows) and the grey picture they
// were made from; false with the reason otherwise.
bool convertWindow(epd::GrayPicture &picture, Options &options, Conversion &conversion,
                   std::string &error) {
  // A reference into the options, so the count set below is what the callers later describe,
  // declare and decode with.
  Layout &layout = options.layout;
  // A count of zero means a strip whose number of windows follows from the picture: 192 wide with
  // windows of 64 gives 3. The test for a positive width is needed because 0 is a multiple of any
  // width.
  if (layout.count == 0) {
    if (picture.height != layout.height || picture.width <= 0 ||
        picture.width % layout.width != 0) {
      error = options.input + " is " + sizeText(picture.width, picture.height) + "; a strip of " +
              sizeText(layout.width, layout.height) +
              " windows must be a whole number of them wide and " + std::to_string(layout.height) +
              " tall";
      return false;
    }
    layout.count = picture.width / layout.width;
  } else if (picture.width != layout.width || picture.height != layout.height) {
    if (!options.fit) {
      error = options.input + " is " + sizeText(picture.width, picture.height) +
              "; the window takes " + sizeText(layout.width, layout.height) +
              " (or give --fit to scale it)";
      return false;
    }
    const Placement placement = placementIn(picture, layout.width, layout.height);
    const epd::GrayPicture fitted = fitInto(picture, layout.width, layout.height);
    const Bits bits = toBits(fitted, options.quantise);
    // Compares the picture as read with the fitted result, so both have to be kept until here.
    conversion.thinLinesLost = fitLostLines(picture, placement, bits, options.quantise);
    conversion.bytes = toMemoryOrder(bits, layout);
    conversion.placed = fitted;
    return true;
  }
  conversion.bytes = toMemoryOrder(toBits(picture, options.quantise), layout);
  // The picture is moved out only after toBits has read it; the caller's picture must not be used
  // afterwards.
  conversion.placed = std::move(picture);
  return true;
}

bool convertInput(Options &options, Conversion &conversion, std::string &error) {
  epd::GrayPicture picture;
  if (!epd::readGrayPng(options.input, picture, &error)) return false;
  if (options.layout.destination == Destination::Window) {
    return convertWindow(picture, options, conversion, error);
  }
  // A frame's size check and fitting happen inside convertToFrame, so this path leaves the layout
  // as it was.
  ConvertedFrame frame = convertToFrame(picture, {options.quantise, options.fit});
  if (frame.status != FrameStatus::Done) {
    // The problem starts with "is", so it reads on from the file name.
    error = options.input + " " + frame.problem + "; --fit scales it";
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
  if (!conversion.thinLinesLost) return;
  err << "epd-image: note: --fit shrank " << options.input
      << " and most of its thin dark lines faded to greys that turned white; "
         "--dither floyd-steinberg keeps them as dots\n";
}

int toSource(Options &options, std::ostream &out, std::ostream &err, std::string &error) {
  Conversion conversion;
  // Runs even when only the header is wanted: an unusable picture is then refused as well, and a
  // strip's count is set before the declaration is built from the layout.
  if (!convertInput(options, conversion, error)) return kExitUnusableInput;
  noteLostLines(options, conversion, err);
  const std::string source =
      options.header
          ? arrayHeader({options.name, options.madeBy + " --header", &options.layout})
          : arraySource({options.name, options.madeBy, &options.layout}, conversion.bytes);
  if (options.output.empty()) {
    // Flushed before the stream is tested, so that a failed write shows in the exit status instead
    // of being lost in the buffer.
    out << source << std::flush;
    if (out) return kExitDone;
    error = "cannot write the array to standard output";
    return kExitUnusableInput;
  }
  return writeTextAtomically(options.output, source, error) ? kExitDone : kExitUnusableInput;
}

bool readArray(const Options &options, std::vector<std::uint8_t> &bytes, std::string &error) {
  std::ifstream file(options.input, std::ios::binary);
  if (!file) {
    error = options.input + ": cannot be read";
    return false;
  }
  // The extra parentheses keep this from being read as the declaration of a function.
  const std::string contents((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  // A .bin file is taken byte for byte; a file with another ending is parsed as C text, where
  // options.name picks the array.
  if (endsWith(options.input, ".bin")) {
    bytes.assign(contents.begin(), contents.end());
    return true;
  }
  if (parseArraySource(contents, options.name, bytes, error)) return true;
  error = options.input + ": " + error;
  return false;
}

int toPng(Options &options, std::string &error) {
  std::vector<std::uint8_t> bytes;
  if (!readArray(options, bytes, error)) return kExitUnusableInput;
  Layout &layout = options.layout;
  const std::size_t each = layout.pictureBytes();
  // Works out a strip's count from the file: with 512 bytes a window, 1536 bytes are 3 windows. If
  // the size is no multiple, the count stays zero and the message below asks for one.
  if (layout.count == 0 && !bytes.empty() && bytes.size() % each == 0) {
    layout.count = static_cast<int>(bytes.size() / each);
  }
  // Checked before decoding, so toLandscape gets as many bytes as the layout describes.
  if (bytes.size() != layout.totalBytes()) {
    const std::string wanted =
        layout.count == 0 ? "a strip of " + sizeText(layout.width, layout.height) +
                                " windows takes a multiple of " + std::to_string(each)
                          : layout.describe() + " takes " + std::to_string(layout.totalBytes());
    error = options.input + " holds " + std::to_string(bytes.size()) + " bytes; " + wanted;
    return kExitUnusableInput;
  }
  return writePngAtomically(options.output, toLandscape(bytes, layout), error) ? kExitDone
                                                                               : kExitUnusableInput;
}

// The source as read (and fitted) on the left, the panel's black and white on
// the right.
epd::GrayPicture sideBySide(const epd::GrayPicture &source, const epd::GrayPicture &shown) {
  epd::GrayPicture both;
  // With two pictures 250 wide, the gap takes columns 250 to 257, the right half starts at 258 and
  // the whole is 508 wide.
  both.width = source.width + kPreviewGapWidth + shown.width;
  both.height = source.height;
  both.pixels.assign(static_cast<std::size_t>(both.width) * both.height, kPreviewGap);
  // The source's size bounds both halves, so shown has to be at least as wide and as tall.
  for (int y = 0; y < both.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      both.pixels[static_cast<std::size_t>(y) * both.width + x] = source.at(x, y);
      both.pixels[static_cast<std::size_t>(y) * both.width + source.width + kPreviewGapWidth + x] =
          shown.at(x, y);
    }
  }
  return both;
}

int preview(Options &options, std::ostream &err, std::string &error) {
  Conversion conversion;
  if (!convertInput(options, conversion, error)) return kExitUnusableInput;
  // Written to err before the output is made, so the note appears even if writing the file then
  // fails.
  noteLostLines(options, conversion, err);
  // Back from the memory order, so the right half is what the panel is sent,
  // not what the converter meant to send.
  return writePngAtomically(
             options.output,
             sideBySide(conversion.placed, toLandscape(conversion.bytes, options.layout)), error)
             ? kExitDone
             : kExitUnusableInput;
}

}  // namespace

int runEpdImage(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  Options options;
  std::string error;
  // Bad arguments have an exit status of their own, apart from that of input or output that
  // failed.
  if (!parseOptions(args, options, error)) {
    err << "epd-image: " << error << "\n";
    return kExitUsage;
  }
  int status = kExitDone;
  switch (options.command) {
    case Command::Help:
      out << kUsage;
      // Returns at once, as help has no error to report.
      return kExitDone;
    case Command::ToSource:
      status = toSource(options, out, err, error);
      break;
    case Command::ToPng:
      status = toPng(options, error);
      break;
    case Command::Preview:
      status = preview(options, err, error);
      break;
  }
  if (status != kExitDone) err << "epd-image: " << error << "\n";
  return status;
}

}  // namespace epd_image
