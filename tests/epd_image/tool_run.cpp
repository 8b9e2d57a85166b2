/*
 * Runs epd-image inside the test process and makes or reads the files its tests work on. A run
 * gives the command string streams for its two outputs while descriptor 2 points at a temporary
 * file, and joins both error texts afterwards. That redirection holds for the whole process, so
 * runs must not overlap. Both JPEG writers go through one encoder and differ in the colour spaces
 * and the function that fills each row.
 */
#include "tool_run.h"

#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "array_reader.h"
#include "epd_image_commands.h"

namespace tests {
namespace {

// What the libraries under the tool print themselves goes to file
// descriptor 2, past the stream the tool is given: it is caught here too, so
// that a test sees every line a user would.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : file_(std::tmpfile()) {
    // Text buffered before the switch must still reach the real standard error, not the capture.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    dup2(fileno(file_), STDERR_FILENO);
  }

  std::string finish() {
    // Flushed while descriptor 2 is still the temporary file; later, the text would land on the
    // restored stream.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::string text;
    // The duplicated descriptor shares its file offset with file_, so after the writes reading
    // would begin at the end.
    std::rewind(file_);
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file_)) > 0;) {
      text.append(chunk, got);
    }
    std::fclose(file_);
    return text;
  }

 private:
  std::FILE *file_;
  int saved_ = -1;
};

}  // namespace

ToolRun runTool(const std::vector<std::string> &args) {
  std::ostringstream out;
  std::ostringstream err;
  StandardErrorCapture capture;
  const int status = command_line::runEpdImage(args, out, err);
  // Braced initialisers are evaluated left to right, and the run is already over; finish() must be
  // called, as nothing else restores descriptor 2.
  return {status, out.str(), err.str() + capture.finish()};
}

std::string scratchFolder(const std::string &name) {
  const std::filesystem::path folder = std::filesystem::path(EPD_TEST_OUTPUT_DIR) / name;
  // Clears what an earlier run left; two tests using one name would delete each other's files.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::vector<std::string> filesIn(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

std::vector<std::uint8_t> arrayBytes(const std::string &source) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  // The parser's error text is dropped, so a caller learns of a failure only from the bytes.
  imaging::parseArraySource(source, "", bytes, error);
  return bytes;
}

support::GrayPicture asymmetricPicture(int width, int height) {
  support::GrayPicture picture{width, height, {}};
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Stepped for every pixel from a fixed seed, so one size always gives the same picture.
      noise = noise * 1103515245u + 12345u;
      // At 40 x 24 the bar covers columns 0 to 29 of rows 0 and 1, the stem rows 0 to 11, and the
      // dot is (37, 21); speckles stop at column 35, clear of the dot.
      const bool bar = y < 2 && x < width * 3 / 4;
      const bool stem = x < 2 && y < height / 2;
      const bool dot = x == width - 3 && y == height - 3;
      const bool speckle = x > 4 && y > 4 && x < width - 4 && (noise >> 16) % 5 == 0;
      picture.pixels.push_back(bar || stem || dot || speckle ? 0 : 255);
    }
  }
  return picture;
}

namespace {

constexpr int kJpegQuality = 95;

// A picture as a JPEG file, each row's samples (components a pixel) from
// `fill`; `stored` is the colour space the file holds them in.
template <typename Fill>
bool encodeJpeg(const std::string &path, int width, int height, int components, J_COLOR_SPACE given,
                J_COLOR_SPACE stored, Fill fill) {
  std::FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = given;
  // Needs the input colour space set, and resets stored space and quality, so those two calls
  // follow it.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, stored);
  jpeg_set_quality(&info, kJpegQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * components);
  for (int y = 0; y < height; ++y) {
    fill(y, row.data());
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Closing writes out buffered data, so a failure there counts as a failed file.
  return std::fclose(file) == 0;
}

}  // namespace

bool writeJpeg(const std::string &path, const support::GrayPicture &picture, JpegColours colours) {
  struct Space {
    JpegColours colours;
    int components;
    J_COLOR_SPACE given;
    J_COLOR_SPACE stored;
  };
  constexpr Space kSpaces[] = {
      {JpegColours::Grey, 1, JCS_GRAYSCALE, JCS_GRAYSCALE},
      {JpegColours::Rgb, 3, JCS_RGB, JCS_YCbCr},
      {JpegColours::Cmyk, 4, JCS_CMYK, JCS_CMYK},
      // libjpeg turns the CMYK samples into YCCK as it writes them.
      {JpegColours::Ycck, 4, JCS_CMYK, JCS_YCCK},
  };
  // Dereferenced unchecked: each JpegColours value needs its row in the table.
  const Space &space = *std::find_if(std::begin(kSpaces), std::end(kSpaces),
                                     [colours](const Space &s) { return s.colours == colours; });
  return encodeJpeg(path, picture.width, picture.height, space.components, space.given,
                    space.stored, [&](int y, JSAMPLE *row) {
                      for (int x = 0; x < picture.width; ++x) {
                        for (int c = 0; c < space.components; ++c) {
                          // Samples are interleaved: with four components, pixel 2's channel 1 is
                          // at 2 * 4 + 1 = 9.
                          row[static_cast<std::size_t>(x) * space.components + c] =
                              picture.at(x, y);
                        }
                      }
                    });
}

bool writeRgbJpeg(const std::string &path, const support::RgbPicture &picture) {
  constexpr int kChannels = 3;
  return encodeJpeg(
      path, picture.width, picture.height, kChannels, JCS_RGB, JCS_YCbCr, [&](int y, JSAMPLE *row) {
        const std::uint8_t *from = picture.at(0, y);
        std::copy(from, from + static_cast<std::size_t>(picture.width) * kChannels, row);
      });
}

}  // namespace tests
