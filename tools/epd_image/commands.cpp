#include "commands.h"

#include <fstream>
#include <iterator>

#include "array_source.h"
#include "atomic_output.h"
#include "fit.h"
#include "options.h"

namespace epd_image {
namespace {

constexpr std::uint8_t kPreviewGap = 160;
constexpr int kPreviewGapWidth = 8;

std::string sizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

bool endsWith(const std::string &text, const std::string &ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Brings the PNG to the destination's size (or learns a strip's length);
// false with the reason otherwise.
bool toDestinationSize(epd::GrayPicture &picture, Options &options, std::string &error) {
  Layout &layout = options.layout;
  const std::string what = layout.destination == Destination::Frame ? "a frame" : "the window";
  if (layout.count == 0) {
    if (picture.height == layout.height && picture.width > 0 && picture.width % layout.width == 0) {
      layout.count = picture.width / layout.width;
      return true;
    }
    error = options.input + " is " + sizeText(picture.width, picture.height) + "; a strip of " +
            sizeText(layout.width, layout.height) +
            " windows must be a whole number of them wide and " + std::to_string(layout.height) +
            " tall";
    return false;
  }
  if (picture.width == layout.width && picture.height == layout.height) return true;
  if (options.fit) {
    picture = fitInto(picture, layout.width, layout.height);
    return true;
  }
  error = options.input + " is " + sizeText(picture.width, picture.height) + "; " + what +
          " takes " + sizeText(layout.width, layout.height) + " (or give --fit to scale it)";
  return false;
}

bool readInputPicture(Options &options, epd::GrayPicture &picture, std::string &error) {
  return epd::readGrayPng(options.input, picture, &error) &&
         toDestinationSize(picture, options, error);
}

int toSource(Options &options, std::ostream &out, std::string &error) {
  epd::GrayPicture picture;
  if (!readInputPicture(options, picture, error)) return kExitUnusableInput;
  const std::string source =
      options.header
          ? arrayHeader({options.name, options.madeBy + " --header", &options.layout})
          : arraySource({options.name, options.madeBy, &options.layout},
                        toMemoryOrder(toBits(picture, options.quantise), options.layout));
  if (options.output.empty()) {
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
  const std::string contents((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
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
  return writePngAtomically(options.output, toLandscape(bytes, layout), error) ? kExitDone
                                                                               : kExitUnusableInput;
}

// The source as read (and fitted) on the left, the panel's black and white on
// the right.
epd::GrayPicture sideBySide(const epd::GrayPicture &source, const epd::GrayPicture &shown) {
  epd::GrayPicture both;
  both.width = source.width + kPreviewGapWidth + shown.width;
  both.height = source.height;
  both.pixels.assign(static_cast<std::size_t>(both.width) * both.height, kPreviewGap);
  for (int y = 0; y < both.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      both.pixels[static_cast<std::size_t>(y) * both.width + x] = source.at(x, y);
      both.pixels[static_cast<std::size_t>(y) * both.width + source.width + kPreviewGapWidth + x] =
          shown.at(x, y);
    }
  }
  return both;
}

int preview(Options &options, std::string &error) {
  epd::GrayPicture picture;
  if (!readInputPicture(options, picture, error)) return kExitUnusableInput;
  // Through the memory order and back, so the right half is what the panel
  // is sent, not what the converter meant to send.
  const std::vector<std::uint8_t> bytes =
      toMemoryOrder(toBits(picture, options.quantise), options.layout);
  return writePngAtomically(options.output, sideBySide(picture, toLandscape(bytes, options.layout)),
                            error)
             ? kExitDone
             : kExitUnusableInput;
}

}  // namespace

int runEpdImage(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  Options options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    err << "epd-image: " << error << "\n";
    return kExitUsage;
  }
  int status = kExitDone;
  switch (options.command) {
    case Command::Help:
      out << kUsage;
      return kExitDone;
    case Command::ToSource:
      status = toSource(options, out, error);
      break;
    case Command::ToPng:
      status = toPng(options, error);
      break;
    case Command::Preview:
      status = preview(options, error);
      break;
  }
  if (status != kExitDone) err << "epd-image: " << error << "\n";
  return status;
}

}  // namespace epd_image
