#include "picture_reading.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "buffer_args.h"
#include "jpeg_picture.h"
#include "png_file.h"

namespace py = pybind11;

namespace python {
namespace {

constexpr double kEightBitTop = 255;
constexpr double kSixteenBitTop = 65535;
constexpr int kSixteenToEight = 8;

// (width, height, grey pixels) of a PNG or JPEG file's bytes, as epd-image
// reads it; None for another format. A damaged file is a ValueError in the
// reader's words.
py::object readPicture(const py::bytes &file, const std::string &name) {
  const std::string bytes = file;
  const bool jpeg = imaging::looksLikeJpeg(bytes);
  if (!jpeg && !support::looksLikePng(bytes)) return py::none();
  support::GrayPicture picture;
  std::string error;
  bool read = false;
  {
    py::gil_scoped_release release;
    read = jpeg ? imaging::decodeGrayJpeg(bytes, name, picture, error)
                : support::decodeGrayPng(bytes, name, picture, &error);
  }
  if (!read) throw py::value_error(error);
  const py::bytes pixels(reinterpret_cast<const char *>(picture.pixels.data()),
                         picture.pixels.size());
  return py::make_tuple(picture.width, picture.height, pixels);
}

template <typename Sample>
std::vector<std::uint8_t> eightBits(const std::uint8_t *bytes, std::size_t count, bool sixteen) {
  std::vector<Sample> samples(count);
  std::memcpy(samples.data(), bytes, count * sizeof(Sample));
  // A wide mode holding values past 8 bits is a 16-bit picture, as Pillow
  // opens 16-bit PNG and TIFF files.
  const bool wide = sixteen || std::any_of(samples.begin(), samples.end(),
                                           [](Sample v) { return v > kEightBitTop; });
  const double top = wide ? kSixteenBitTop : kEightBitTop;
  std::vector<std::uint8_t> grey(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Cut, not rounded, as Pillow's convert("L") cuts a float and as the
    // PNG reader drops a 16-bit sample's low byte; not a number is black.
    const double value = samples[i] > 0 ? std::min<double>(samples[i], top) : 0;
    const auto level = static_cast<std::uint32_t>(std::floor(value));
    grey[i] = static_cast<std::uint8_t>(wide ? level >> kSixteenToEight : level);
  }
  return grey;
}

// Pillow's "I" (32-bit integers) or "F" (32-bit floats) pixels as 8-bit grey:
// an 8-bit picture as Pillow's convert("L") takes it, a 16-bit one (sixteen,
// or any value past 255) as the 8-bit file of the same picture would be.
py::bytes eightBitGrey(const py::object &pixels, std::size_t count, const std::string &mode,
                       bool sixteen) {
  if (mode != "I" && mode != "F") throw py::value_error("mode must be \"I\" or \"F\"");
  const HeldBuffer held(pixels, false);
  const std::uint8_t *bytes = sizedBytes(held, count * 4, "pixels");
  std::vector<std::uint8_t> grey;
  {
    py::gil_scoped_release release;
    grey = mode == "I" ? eightBits<std::int32_t>(bytes, count, sixteen)
                       : eightBits<float>(bytes, count, sixteen);
  }
  return {reinterpret_cast<const char *>(grey.data()), grey.size()};
}

}  // namespace

void definePictureReading(py::module_ &module) {
  module.def("read_picture", readPicture, py::arg("file"), py::arg("name"),
             "(width, height, grey pixels) of a PNG or JPEG file's bytes, read as epd-image "
             "reads it; None for another format.");
  module.def("eight_bit_grey", eightBitGrey, py::arg("pixels"), py::arg("count"), py::arg("mode"),
             py::arg("sixteen"),
             "8-bit grey of count pixels of Pillow's mode \"I\" or \"F\" (native 32-bit).");
}

}  // namespace python
