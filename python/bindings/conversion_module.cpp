/*
 * Turns raw Python pixels into the bytes of a panel frame. The options and sizes are checked and
 * the buffer held under the GIL; the grey copy and the conversion then run without it, and the
 * result or a ValueError is made once it is back. The dither names offered to Python come from the
 * same table that the lookup searches.
 */
#include "conversion_module.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "buffer_args.h"
#include "frame_conversion.h"

namespace py = pybind11;

namespace epd_python {
namespace {

constexpr int kGrey = 1;
constexpr int kRgb = 3;

// The list of names grows during the search, so when nothing matches it is complete for the error
// message.
epd_image::Dither ditherNamed(const std::string &name) {
  std::string known;
  for (const epd_image::DitherName &entry : epd_image::kDitherNames) {
    if (name == entry.name) return entry.dither;
    known += known.empty() ? "" : ", ";
    known += std::string("\"") + entry.name + "\"";
  }
  throw py::value_error("dither must be one of " + known + ", not \"" + name + "\"");
}

// Portrait pictures (122 or 128 x 250, or any taller than wide when fitted)
// are the panel turned a quarter.
epd_image::Orientation orientationOf(int width, int height) {
  // A square picture counts as landscape.
  return width < height ? epd_image::Orientation::Portrait : epd_image::Orientation::Landscape;
}

// Colour to grey with the weights of Pillow's convert("1"), in thousandths and
// cut rather than rounded (its convert("L") rounds), so that a colour picture
// comes out as Pillow makes it black and white.
std::vector<std::uint8_t> greyOfRgb(const std::uint8_t *rgb, std::size_t pixels) {
  // The weights add up to 1000, so white stays 255. Pure green gives 587 * 255 / 1000 = 149, where
  // rounding would give 150.
  constexpr unsigned kRed = 299, kGreen = 587, kBlue = 114, kWhole = 1000;
  std::vector<std::uint8_t> grey(pixels);
  for (std::size_t i = 0; i < pixels; ++i, rgb += 3) {
    grey[i] =
        static_cast<std::uint8_t>((kRed * rgb[0] + kGreen * rgb[1] + kBlue * rgb[2]) / kWhole);
  }
  return grey;
}

py::bytes frameOf(const py::object &pixels, int width, int height, int channels,
                  const std::string &dither, bool fit) {
  epd_image::FrameConversion how;
  how.quantise.dither = ditherNamed(dither);
  how.fit = fit;
  how.orientation = orientationOf(width, height);
  how.withPlacedPicture = false;
  // Must come before the casts to size_t, which would turn a negative size into a huge one.
  if (width < 0 || height < 0) throw py::value_error("a picture's size is not negative");
  if (channels != kGrey && channels != kRgb) throw py::value_error("channels must be 1 or 3");
  const std::size_t count = static_cast<std::size_t>(width) * height;
  // Declared outside the block below because releasing the view needs the GIL, which is held again
  // when this goes out of scope.
  const HeldBuffer held(pixels, false);
  const std::uint8_t *bytes = sizedBytes(held, count * channels, "pixels");
  epd_image::ConvertedFrame converted;
  {
    py::gil_scoped_release release;
    epd::GrayPicture picture{width, height, {}};
    if (channels == kGrey) {
      picture.pixels.assign(bytes, bytes + count);
    } else {
      picture.pixels = greyOfRgb(bytes, count);
    }
    converted = epd_image::convertToFrame(picture, how);
  }
  // Raised only here, after the block, since making a Python exception needs the GIL.
  if (converted.status != epd_image::FrameStatus::Done) {
    throw py::value_error("the picture " + converted.problem);
  }
  return {reinterpret_cast<const char *>(converted.bytes.data()), converted.bytes.size()};
}

}  // namespace

void defineConversion(py::module_ &module) {
  py::tuple names(std::size(epd_image::kDitherNames));
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = epd_image::kDitherNames[i].name;
  module.attr("DITHER_NAMES") = names;
  module.def("frame_of_pixels", frameOf, py::arg("pixels"), py::arg("width"), py::arg("height"),
             py::arg("channels"), py::arg("dither"), py::arg("fit"),
             "A frame's bytes from width * height pixels, row-major, grey (channels 1) or red, "
             "green, blue (channels 3); portrait when taller than wide.");
}

}  // namespace epd_python
