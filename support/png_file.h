// Writing 8-bit grey PNG pictures and reading any PNG as grey, for the emulator's glass and the
// repository's tools and tests.
#ifndef EPD_PNG_FILE_H
#define EPD_PNG_FILE_H

#include <cstdint>
#include <string>
#include <vector>

namespace epd {

struct GrayPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major, 0 black .. 255 white

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Returns false (with errno-style reason in *error when given) if the file
// cannot be written.
bool writeGrayPng(const std::string &path, const GrayPicture &picture,
                  std::string *error = nullptr);

// Returns false if the file is missing, not a PNG or damaged (the reason in
// one line in *error). Any colour type and bit depth is converted to 8-bit
// grey; transparent pixels are composited on white.
bool readGrayPng(const std::string &path, GrayPicture &picture, std::string *error = nullptr);

}  // namespace epd

#endif
