#include "jpeg_picture.h"

// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>
// The message codes, after the types they use.
#include <jerror.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace imaging {
namespace {

constexpr unsigned char kStartOfImage[] = {0xFF, 0xD8, 0xFF};
constexpr int kRgbChannels = 3;

// libjpeg reports a damaged file through these instead of printing on stderr
// and ending the program, so that the caller can say it in one line.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump *>(info->err)->jump, 1);
}

constexpr int kWarningLevel = -1;

// These say only that a marker is of a revision or kind this libjpeg does not
// know; the pixels are whole.
bool harmlessWarning(int code) { return code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR; }

// libjpeg goes on past data it cannot decode (premature end, bad codes) and
// would fill the rest of the picture with grey or white: such a file is as
// damaged as one it stops on. Its trace lines are dropped.
void refuseWarnings(j_common_ptr info, int level) {
  if (level == kWarningLevel && !harmlessWarning(info->err->msg_code)) jumpBack(info);
}

std::string reasonOf(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX] = {};
  info->err->format_message(info, text);
  return text;
}

}  // namespace

bool looksLikeJpeg(const std::string &bytes) {
  return bytes.size() >= sizeof kStartOfImage &&
         bytes.compare(0, sizeof kStartOfImage, reinterpret_cast<const char *>(kStartOfImage),
                       sizeof kStartOfImage) == 0;
}

bool decodeGrayJpeg(const std::string &bytes, const std::string &name,
                    support::GrayPicture &picture, std::string &error) {
  jpeg_decompress_struct info{};
  ErrorJump failure{};
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = jumpBack;
  failure.manager.emit_message = refuseWarnings;
  // Everything that lives across the jump is set up before it: a jump skips
  // no destructor.
  std::vector<std::uint8_t> row;
  auto refuse = [&](const std::string &problem) {
    jpeg_destroy_decompress(&info);
    error = name + ": " + problem;
    return false;
  };
  if (setjmp(failure.jump)) {
    return refuse("damaged or truncated JPEG (" + reasonOf(reinterpret_cast<j_common_ptr>(&info)) +
                  ")");
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.image_width > support::kLargestPictureSide ||
      info.image_height > support::kLargestPictureSide) {
    return refuse("the JPEG is " + std::to_string(info.image_width) + " x " +
                  std::to_string(info.image_height) + " pixels; pictures up to " +
                  std::to_string(support::kLargestPictureSide) + " x " +
                  std::to_string(support::kLargestPictureSide) + " are read");
  }
  const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
  if (!grey && (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)) {
    return refuse("a CMYK JPEG; save it as RGB or grey");
  }
  info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  row.resize(static_cast<std::size_t>(picture.width) * (grey ? 1 : kRgbChannels));
  while (info.output_scanline < info.output_height) {
    const std::size_t y = info.output_scanline;
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    std::uint8_t *out = &picture.pixels[y * picture.width];
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t *rgb = &row[static_cast<std::size_t>(x) * kRgbChannels];
      out[x] = grey ? row[static_cast<std::size_t>(x)] : support::greyOf(rgb[0], rgb[1], rgb[2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace imaging
