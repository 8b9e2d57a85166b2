#include "conversion_module.h"

#include <cstddef>
#include <string>

#include "2in13_epd.h"
#include "buffer_args.h"
#include "frame_conversion.h"

namespace py = pybind11;

namespace epd_python {
namespace {

// The words of epd-image's --dither.
struct DitherName {
  const char *name;
  epd_image::Dither dither;
};
const DitherName kDitherNames[] = {
    {"floyd-steinberg", epd_image::Dither::FloydSteinberg},
    {"atkinson", epd_image::Dither::Atkinson},
    {"threshold", epd_image::Dither::Threshold},
};

epd_image::Dither ditherNamed(const std::string &name) {
  std::string known;
  for (const DitherName &entry : kDitherNames) {
    if (name == entry.name) return entry.dither;
    known += known.empty() ? "" : ", ";
    known += std::string("\"") + entry.name + "\"";
  }
  throw py::value_error("dither must be one of " + known + ", not \"" + name + "\"");
}

// Portrait pictures (122 or 128 x 250, or any taller than wide when fitted)
// are the panel turned a quarter.
epd_image::Orientation orientationOf(int width, int height) {
  return width < height ? epd_image::Orientation::Portrait : epd_image::Orientation::Landscape;
}

py::bytes frameOf(const py::object &grey, int width, int height, const std::string &dither,
                  bool fit) {
  epd_image::FrameConversion how;
  how.quantise.dither = ditherNamed(dither);
  how.fit = fit;
  how.orientation = orientationOf(width, height);
  if (width < 0 || height < 0) throw py::value_error("a picture's size is not negative");
  const HeldBuffer held(grey, false);
  const std::uint8_t *pixels =
      sizedBytes(held, static_cast<std::size_t>(width) * height, "grey pixels");
  epd::GrayPicture picture{width, height, {pixels, pixels + held.size()}};
  epd_image::ConvertedFrame converted;
  {
    py::gil_scoped_release release;
    converted = epd_image::convertToFrame(picture, how);
  }
  if (converted.status != epd_image::FrameStatus::Done) {
    throw py::value_error("the picture " + converted.problem);
  }
  return {reinterpret_cast<const char *>(converted.bytes.data()), converted.bytes.size()};
}

}  // namespace

void defineConversion(py::module_ &module) {
  module.def("frame_of_grey", frameOf, py::arg("grey"), py::arg("width"), py::arg("height"),
             py::arg("dither"), py::arg("fit"),
             "A frame's bytes from width * height grey pixels (0 black to 255 white), row-major; "
             "portrait when taller than wide.");
}

}  // namespace epd_python
