// Writing grey and colour PNG pictures, and reading any PNG as grey or colour,
// for the emulator's pictures and the repository's tools and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace support {

struct GrayPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major, 0 black .. 255 white

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Three bytes a pixel (red, green, blue), row-major.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  const std::uint8_t *at(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

// Far beyond any picture for the panel; keeps a hostile header from asking for
// gigabytes.
constexpr std::uint32_t kLargestPictureSide = 8192;

// The PNG file's bytes, for writers that put them in place themselves.
std::string encodeGrayPng(const GrayPicture &picture);
std::string encodeRgbPng(const RgbPicture &picture);

// Returns false (with errno-style reason in *error when given) if the file
// cannot be written.
bool writeGrayPng(const std::string &path, const GrayPicture &picture,
                  std::string *error = nullptr);

// Returns false if the file is missing, not a PNG or damaged (the reason in
// one line in *error). Any colour type and bit depth is converted to 8-bit
// grey; transparent pixels are composited on white.
bool readGrayPng(const std::string &path, GrayPicture &picture, std::string *error = nullptr);
bool readRgbPng(const std::string &path, RgbPicture &picture, std::string *error = nullptr);
// Whether bytes start with the PNG signature.
bool looksLikePng(const std::string &bytes);
// The same from a PNG file's bytes; name is what the reason calls it.
bool decodeGrayPng(const std::string &bytes, const std::string &name, GrayPicture &picture,
                   std::string *error = nullptr);

// The grey that stands for a colour: its luminance (sRGB primaries).
std::uint8_t greyOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace support
