/*
 * Turns pixel arrays into PNG bytes and PNG bytes back into grey or RGB pixels through libpng, in
 * memory; files are read and written whole around that. The readers share one path: decodeRgba
 * checks signature and size and decodes to RGBA, then its callers blend the pixels on white. The
 * writers share encode, whose empty result means failure. A libpng error goes through
 * recordFailure, which stores the reason and jumps back to the latest setjmp in encode or
 * decodeRgba, so an object with a destructor must not be created between that point and a call
 * that can fail.
 */
#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace support {
namespace {

struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void setError(std::string *error, const std::string &text) {
  if (error != nullptr) *error = text;
}

constexpr int kSignatureBytes = 8;
constexpr int kFastestDeflate = 1;
constexpr int kRgbChannels = 3;
constexpr int kRgbaChannels = 4;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint32_t kFullScale = 255;

// Luminance weights of the sRGB primaries, in ten-thousandths.
constexpr std::uint32_t kRedWeight = 2126;
constexpr std::uint32_t kGreenWeight = 7152;
constexpr std::uint32_t kBlueWeight = 722;
// 10000, so white keeps its full value: (10000 * 255 + 5000) / 10000 is 255, and the sum stays far
// inside 32 bits.
constexpr std::uint32_t kWeightSum = kRedWeight + kGreenWeight + kBlueWeight;

// Weighted mean of the value and white, with half the divisor added so that the division rounds to
// nearest. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127; at alpha 255 the value
// comes back unchanged, at 0 it is 255.
std::uint8_t onWhite(std::uint32_t value, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(
      (value * alpha + kFullScale * (kFullScale - alpha) + kFullScale / 2) / kFullScale);
}

// A transparent pixel shows the paper, so it is composited on white.
std::uint8_t greyOnWhite(const std::uint8_t *rgba) {
  // Pure green gives (7152 * 255 + 5000) / 10000 = 182, pure blue only 18.
  const std::uint32_t grey =
      (kRedWeight * rgba[0] + kGreenWeight * rgba[1] + kBlueWeight * rgba[2] + kWeightSum / 2) /
      kWeightSum;
  return onWhite(grey, rgba[3]);
}

// libpng reports a damaged file (or a picture it cannot write) through these
// instead of printing on stderr, so that the caller can say it in one line.
struct Failure {
  std::string reason;
};

[[noreturn]] void recordFailure(png_structp png, png_const_charp message) {
  // Copied into the caller's Failure before the jump, because libpng may have built the message in
  // a buffer that the jump discards.
  static_cast<Failure *>(png_get_error_ptr(png))->reason = message;
  // libpng requires that an error handler does not return; the 1 is what setjmp then yields.
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string *>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char *>(data), length);
}

void noFlush(png_structp) {}

std::string encode(int width, int height, int colorType, int bytesPerPixel,
                   const std::uint8_t *pixels) {
  std::string bytes;
  Failure failure;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, recordFailure, ignoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // The null test comes first, so png_jmpbuf is not asked of a missing struct. Errors in the calls
  // below land here, and the bytes gathered so far are dropped for an empty result.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  // Flat black-and-white pictures: the fastest deflate without row filters is
  // a fifth of the time for about twice the bytes, and a picture is written
  // after every refresh.
  png_set_compression_level(png, kFastestDeflate);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are packed without padding, so the caller's array must hold height times this many bytes;
  // encode does not check it.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  for (int y = 0; y < height; ++y) {
    png_write_row(png, pixels + static_cast<std::size_t>(y) * rowBytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

struct MemorySource {
  const std::string &bytes;
  std::size_t at;
};

void readFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto *source = static_cast<MemorySource *>(png_get_io_ptr(png));
  // Compared with what is left rather than by adding to the position, so a huge length cannot wrap
  // around. The subtraction cannot wrap either: the position starts at 8 in bytes already known to
  // be that long, and moves only after this test.
  if (length > source->bytes.size() - source->at) png_error(png, "file ends early");
  std::memcpy(data, source->bytes.data() + source->at, length);
  source->at += length;
}

// The first chunk is IHDR, width and height big-endian after its length and
// type: read ahead so that a picture too large is refused by name rather than
// as libpng's "Invalid IHDR data".
constexpr std::size_t kWidthAt = kSignatureBytes + 8;
// The width fills bytes 16 to 19 and the height bytes 20 to 23.
constexpr std::size_t kHeightAt = kWidthAt + 4;

std::uint32_t bigEndianAt(const std::string &bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Each char goes through an unsigned byte, or one above 0x7F could be sign-extended and spoil
  // the higher bits. 00 00 04 00 gives 1024.
  for (std::size_t i = at; i < at + 4; ++i)
    value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

bool tooLarge(const std::string &bytes, const std::string &name, std::string *error) {
  // False here means only that the size cannot be told; a short or odd header is left for libpng
  // to report.
  if (bytes.size() < kHeightAt + 4 || bytes.compare(kSignatureBytes + 4, 4, "IHDR") != 0) {
    return false;
  }
  const std::uint32_t width = bigEndianAt(bytes, kWidthAt);
  const std::uint32_t height = bigEndianAt(bytes, kHeightAt);
  if (width <= kLargestPictureSide && height <= kLargestPictureSide) return false;
  setError(error, name + ": the PNG is " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels; pictures up to " + std::to_string(kLargestPictureSide) + " x " +
                      std::to_string(kLargestPictureSide) + " are read");
  return true;
}

// Any PNG as 8-bit RGBA rows.
bool decodeRgba(const std::string &bytes, const std::string &name, int &width, int &height,
                std::vector<std::uint8_t> &rgba, std::string *error) {
  if (!looksLikePng(bytes)) {
    setError(error, name + ": not a PNG file");
    return false;
  }
  if (tooLarge(bytes, name, error)) return false;
  Failure failure;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, recordFailure, ignoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Captures by reference, so it frees whatever exists when it is called. The reason outlives the
  // libpng structs because it lies in this function's Failure.
  auto fail = [&] {
    png_destroy_read_struct(&png, &info, nullptr);
    setError(error, name + ": damaged or truncated PNG (" + failure.reason + ")");
    return false;
  };
  if (info == nullptr || setjmp(png_jmpbuf(png))) return fail();
  png_set_user_limits(png, kLargestPictureSide, kLargestPictureSide);
  MemorySource source{bytes, kSignatureBytes};
  png_set_read_fn(png, &source, readFromMemory);
  // The source starts after the signature, so libpng must be told those 8 bytes are consumed, or
  // it would look for them in the IHDR chunk.
  png_set_sig_bytes(png, kSignatureBytes);
  png_read_info(png, info);
  // Every colour type and depth becomes 8-bit RGBA, opaque where the file
  // has no alpha, so that one loop composites and converts them all.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, kOpaque, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Applies the conversions to the row layout; the four bytes a pixel assumed below hold only
  // after this call.
  png_read_update_info(png, info);
  // The side limit keeps both casts in range. The caller's sizes change before the rows are
  // decoded, so they mean nothing unless the result is true.
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));

  // Allocated before the second jump point, so that a damaged file jumping
  // back from the middle of the rows skips no destructor.
  rgba.assign(static_cast<std::size_t>(width) * height * kRgbaChannels, 0);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // The row pointers lead into rgba, which must not be resized until the picture is read.
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        rgba.data() + static_cast<std::size_t>(y) * width * kRgbaChannels;
  }
  if (setjmp(png_jmpbuf(png))) return fail();
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixel data still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool readRgba(const std::string &path, int &width, int &height, std::vector<std::uint8_t> &rgba,
              std::string *error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    setError(error, path + ": " + std::strerror(errno));
    return false;
  }
  std::string bytes;
  char chunk[1 << 16];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
    bytes.append(chunk, got);
  }
  // fread gives 0 both at the end and on an error; only ferror tells them apart.
  if (std::ferror(file.get())) {
    setError(error, path + ": " + std::strerror(errno));
    return false;
  }
  return decodeRgba(bytes, path, width, height, rgba, error);
}

// Takes the sizes from the picture, so they must already be those of the decoded rgba.
void greyFromRgba(const std::vector<std::uint8_t> &rgba, GrayPicture &picture) {
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = greyOnWhite(&rgba[i * kRgbaChannels]);
  }
}

}  // namespace

std::string encodeGrayPng(const GrayPicture &picture) {
  return encode(picture.width, picture.height, PNG_COLOR_TYPE_GRAY, 1, picture.pixels.data());
}

std::string encodeRgbPng(const RgbPicture &picture) {
  return encode(picture.width, picture.height, PNG_COLOR_TYPE_RGB, kRgbChannels,
                picture.pixels.data());
}

bool writeGrayPng(const std::string &path, const GrayPicture &picture, std::string *error) {
  const std::string bytes = encodeGrayPng(picture);
  // Checked before the file is opened, since "wb" would empty an existing picture.
  if (bytes.empty()) {
    setError(error, path + ": PNG encoding failed");
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  // The flush brings out a write error such as a full disk while it can still be reported;
  // FileCloser ignores what fclose returns.
  const bool written = file &&
                       std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                       std::fflush(file.get()) == 0;
  if (!written) setError(error, path + ": " + std::strerror(errno));
  return written;
}

bool readGrayPng(const std::string &path, GrayPicture &picture, std::string *error) {
  std::vector<std::uint8_t> rgba;
  if (!readRgba(path, picture.width, picture.height, rgba, error)) return false;
  greyFromRgba(rgba, picture);
  return true;
}

bool looksLikePng(const std::string &bytes) {
  // The length test guards the comparison, which reads 8 bytes.
  return bytes.size() >= kSignatureBytes &&
         png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignatureBytes) == 0;
}

bool decodeGrayPng(const std::string &bytes, const std::string &name, GrayPicture &picture,
                   std::string *error) {
  std::vector<std::uint8_t> rgba;
  if (!decodeRgba(bytes, name, picture.width, picture.height, rgba, error)) return false;
  greyFromRgba(rgba, picture);
  return true;
}

// With full alpha the blend on white changes nothing, so a colour gets the same grey here as an
// opaque pixel read from a file.
std::uint8_t greyOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint8_t rgba[] = {red, green, blue, kOpaque};
  return greyOnWhite(rgba);
}

bool readRgbPng(const std::string &path, RgbPicture &picture, std::string *error) {
  std::vector<std::uint8_t> rgba;
  if (!readRgba(path, picture.width, picture.height, rgba, error)) return false;
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  picture.pixels.resize(count * kRgbChannels);
  for (std::size_t i = 0; i < count; ++i) {
    for (int c = 0; c < kRgbChannels; ++c) {
      // Each channel is blended on its own with the pixel's alpha at offset 3: red (255, 0, 0) at
      // alpha 128 becomes (255, 127, 127).
      picture.pixels[i * kRgbChannels + c] =
          onWhite(rgba[i * kRgbaChannels + c], rgba[i * kRgbaChannels + 3]);
    }
  }
  return true;
}

}  // namespace support
