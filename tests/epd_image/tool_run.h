// Running epd-image as a user would, in-process, and the files it works on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "png_file.h"

namespace tests {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// err holds the lines the tool wrote to its error stream and anything printed
// on the process's standard error meanwhile.
ToolRun runTool(const std::vector<std::string> &args);

// A fresh empty folder for one test, below the build tree.
std::string scratchFolder(const std::string &name);

std::vector<std::string> filesIn(const std::string &folder);

// The bytes of the array in an epd-image source; empty if it has none.
std::vector<std::uint8_t> arrayBytes(const std::string &source);

// A black-and-white picture that reads differently under every flip and
// turn: a bar along the top, a short stem down the left, a dot near the
// bottom right, and a checker of pseudo-random pixels.
support::GrayPicture asymmetricPicture(int width, int height);

enum class JpegColours { Grey, Rgb, Cmyk, Ycck };

// The picture as a JPEG file, its grey in every channel.
bool writeJpeg(const std::string &path, const support::GrayPicture &picture, JpegColours colours);
// A colour picture as a JPEG file (YCbCr, as cameras write them).
bool writeRgbJpeg(const std::string &path, const support::RgbPicture &picture);

}  // namespace tests
