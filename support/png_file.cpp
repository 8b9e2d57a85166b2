#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace epd {
namespace {

struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void setError(std::string *error, const std::string &text) {
  if (error != nullptr) *error = text;
}

constexpr int kSignatureBytes = 8;
constexpr int kRgbaChannels = 4;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint32_t kFullScale = 255;
// Far beyond any picture for the panel; keeps a hostile header from asking for
// gigabytes.
constexpr png_uint_32 kLargestSide = 8192;

// Luminance weights of the sRGB primaries, in ten-thousandths.
constexpr std::uint32_t kRedWeight = 2126;
constexpr std::uint32_t kGreenWeight = 7152;
constexpr std::uint32_t kBlueWeight = 722;
constexpr std::uint32_t kWeightSum = kRedWeight + kGreenWeight + kBlueWeight;

// A transparent pixel shows the paper, so it is composited on white.
std::uint8_t greyOnWhite(const std::uint8_t *rgba) {
  const std::uint32_t grey =
      (kRedWeight * rgba[0] + kGreenWeight * rgba[1] + kBlueWeight * rgba[2] + kWeightSum / 2) /
      kWeightSum;
  const std::uint32_t alpha = rgba[3];
  return static_cast<std::uint8_t>(
      (grey * alpha + kFullScale * (kFullScale - alpha) + kFullScale / 2) / kFullScale);
}

// libpng reports a damaged file through these instead of printing on stderr,
// so that the caller can say it in one line.
struct ReadFailure {
  std::string reason;
};

[[noreturn]] void recordFailure(png_structp png, png_const_charp message) {
  static_cast<ReadFailure *>(png_get_error_ptr(png))->reason = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

}  // namespace

bool writeGrayPng(const std::string &path, const GrayPicture &picture, std::string *error) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    setError(error, path + ": " + std::strerror(errno));
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    setError(error, path + ": PNG encoding failed");
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) {
    setError(error, path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

bool readGrayPng(const std::string &path, GrayPicture &picture, std::string *error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    setError(error, path + ": " + std::strerror(errno));
    return false;
  }
  png_byte signature[kSignatureBytes] = {};
  if (std::fread(signature, 1, kSignatureBytes, file.get()) != kSignatureBytes ||
      png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
    setError(error, path + ": not a PNG file");
    return false;
  }
  ReadFailure failure;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, recordFailure, ignoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  auto fail = [&] {
    png_destroy_read_struct(&png, &info, nullptr);
    setError(error, path + ": damaged or truncated PNG (" + failure.reason + ")");
    return false;
  };
  if (info == nullptr || setjmp(png_jmpbuf(png))) return fail();
  png_set_user_limits(png, kLargestSide, kLargestSide);
  png_init_io(png, file.get());
  png_set_sig_bytes(png, kSignatureBytes);
  png_read_info(png, info);
  // Every colour type and depth becomes 8-bit RGBA, opaque where the file
  // has no alpha, so that one loop composites and converts them all.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, kOpaque, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));

  // Allocated before the second jump point, so that a damaged file jumping
  // back from the middle of the rows skips no destructor.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * kRgbaChannels);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        rgba.data() + static_cast<std::size_t>(y) * width * kRgbaChannels;
  }
  if (setjmp(png_jmpbuf(png))) return fail();
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = greyOnWhite(&rgba[i * kRgbaChannels]);
  }
  return true;
}

}  // namespace epd
