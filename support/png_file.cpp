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

constexpr int kFastestDeflate = 1;

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string *>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char *>(data), length);
}

void noFlush(png_structp) {}

std::string encode(int width, int height, int colorType, int bytesPerPixel,
                   const std::uint8_t *pixels) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  // Flat black-and-white pictures: the fastest deflate is nearly as small, and
  // a picture is written after every refresh.
  png_set_compression_level(png, kFastestDeflate);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  for (int y = 0; y < height; ++y) {
    png_write_row(png, pixels + static_cast<std::size_t>(y) * rowBytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace

std::string encodeGrayPng(const GrayPicture &picture) {
  return encode(picture.width, picture.height, PNG_COLOR_TYPE_GRAY, 1, picture.pixels.data());
}

std::string encodeRgbPng(const RgbPicture &picture) {
  return encode(picture.width, picture.height, PNG_COLOR_TYPE_RGB, 3, picture.pixels.data());
}

bool writeGrayPng(const std::string &path, const GrayPicture &picture, std::string *error) {
  const std::string bytes = encodeGrayPng(picture);
  if (bytes.empty()) {
    setError(error, path + ": PNG encoding failed");
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  const bool written = file &&
                       std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                       std::fflush(file.get()) == 0;
  if (!written) setError(error, path + ": " + std::strerror(errno));
  return written;
}

namespace {

// Reads any PNG as 8-bit grey (channels 1) or RGB (channels 3).
bool readPng(const std::string &path, int channels, int &width, int &height,
             std::vector<std::uint8_t> &pixels, std::string *error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    setError(error, path + ": " + std::strerror(errno));
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    setError(error, path + ": not a readable PNG");
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_palette_to_rgb(png);
  png_set_expand_gray_1_2_4_to_8(png);
  const bool colour = (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR) != 0;
  if (colour && channels == 1) png_set_rgb_to_gray_fixed(png, 1, -1, -1);
  if (!colour && channels == 3) png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
  pixels.assign(rowBytes * height, 0);
  for (int y = 0; y < height; ++y) png_read_row(png, pixels.data() + y * rowBytes, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool readGrayPng(const std::string &path, GrayPicture &picture, std::string *error) {
  return readPng(path, 1, picture.width, picture.height, picture.pixels, error);
}

bool readRgbPng(const std::string &path, RgbPicture &picture, std::string *error) {
  return readPng(path, 3, picture.width, picture.height, picture.pixels, error);
}

}  // namespace epd
