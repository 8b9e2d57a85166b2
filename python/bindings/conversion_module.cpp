/*
 * Turns pixels from Python into the packed bytes of a frame, and registers the two functions that
 * do it with the dither names they accept. Both functions look up the names first, then copy the
 * pixels into a grey picture of their own while they hold the GIL. Only the conversion itself runs
 * without the GIL, since it works on C++ data alone. Bad arguments and misplaced pictures leave as
 * ValueError.
 */
#include "conversion_module.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "buffer_args.h"
#include "colour_grey.h"
#include "frame_conversion.h"
#include "grey_dither.h"
#include "panel_geometry.h"

namespace py = pybind11;

namespace python {
namespace {

constexpr int kGrey = 1;
constexpr int kRgb = 3;
constexpr int kRgbAndPad = 4;

// Gathers the names it passes over, so that by the time the search has failed the message can list
// the whole table.
imaging::Dither ditherNamed(const std::string &name) {
  std::string known;
  for (const imaging::DitherName &entry : imaging::kDitherNames) {
    if (name == entry.name) return entry.dither;
    known += known.empty() ? "" : ", ";
    known += std::string("\"") + entry.name + "\"";
  }
  throw py::value_error("dither must be one of " + known + ", not \"" + name + "\"");
}

// The panel's row for a model name that Panel has checked already.
imaging::FrameGeometry frameOf(const std::string &model) {
  const EPD_PanelRow *panel = imaging::panelNamed(model);
  if (panel == nullptr) throw py::value_error("no panel is called \"" + model + "\"");
  return imaging::geometryOf(*panel);
}

// Portrait pictures (on the 2.13-inch panel 122 or 128 x 250, or any taller
// than wide when fitted) are the panel turned a quarter, unless the caller
// says which it is.
imaging::Orientation orientationOf(const imaging::FrameGeometry &frame, int width, int height,
                                   const std::optional<std::string> &chosen) {
  // Python's None arrives as an empty optional, and the picture's shape then decides. The two
  // names are matched exactly, capitals included.
  if (!chosen) return imaging::orientationOfSize(width, height, frame);
  if (*chosen == "portrait") return imaging::Orientation::Portrait;
  if (*chosen == "landscape") return imaging::Orientation::Landscape;
  throw py::value_error("orientation must be \"landscape\", \"portrait\" or None, not \"" +
                        *chosen + "\"");
}

// width * height pixels of `channels` bytes each: grey (1), red, green, blue
// (3) or those and a byte left alone (4). `pixels` is a buffer of them,
// row-major, or the address of the rows of a Pillow image that lends them
// (image.im.unsafe_ptrs), read in place with no copy of the picture; either
// is read with the GIL held, while the caller holds the image.
support::GrayPicture greyPicture(const py::object &pixels, int width, int height, int channels) {
  // Must come before the casts below, which would turn a negative size into a huge one.
  if (width < 0 || height < 0) throw py::value_error("a picture's size is not negative");
  if (channels != kGrey && channels != kRgb && channels != kRgbAndPad) {
    throw py::value_error("channels must be 1, 3 or 4");
  }
  // As std::size_t, so that the products below are not worked out in int, where 50000 x 50000
  // would overflow.
  const std::size_t rowPixels = static_cast<std::size_t>(width);
  support::GrayPicture picture{width, height, std::vector<std::uint8_t>(rowPixels * height)};
  // Reads count pixels that lie side by side: one row at a time from a row table, or the whole
  // picture in one go from a buffer.
  const auto readRow = [&](const std::uint8_t *row, std::size_t count, std::uint8_t *grey) {
    if (channels == kGrey) {
      std::copy_n(row, count, grey);
    } else {
      imaging::greyOfColour(row, channels, count, grey);
    }
  };
  // An integer is taken as the address of a table of row pointers. The caller must see to it that
  // the table has height entries, each leading to width * channels bytes; only a null table is
  // caught here. The rows need not be adjacent in memory.
  if (py::isinstance<py::int_>(pixels)) {
    const auto *rows = reinterpret_cast<const std::uint8_t *const *>(pixels.cast<std::uintptr_t>());
    // A null table is accepted for a picture of no rows, because the loop then never reads it.
    if (rows == nullptr && height > 0) throw py::value_error("no rows to read");
    for (int y = 0; y < height; ++y) {
      readRow(rows[y], rowPixels, picture.pixels.data() + rowPixels * y);
    }
    return picture;
  }
  const std::size_t count = rowPixels * height;
  const HeldBuffer held(pixels, false);
  // The buffer must match exactly, with no padding between rows: 250 x 122 pixels of 3 channels
  // are 30500 pixels and 91500 bytes.
  readRow(sizedBytes(held, count * channels, "pixels"), count, picture.pixels.data());
  return picture;
}

std::string sizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The conversion's words for a picture of the wrong size, and the ways out.
std::string wrongSize(const imaging::ConvertedFrame &converted, imaging::Orientation used) {
  // used must be the orientation the conversion was given, because the advice below names the
  // opposite one.
  const bool landscape = used == imaging::Orientation::Landscape;
  std::string words = "the picture " + converted.problem + " in " +
                      (landscape ? "landscape" : "portrait") +
                      ": fit=True scales it into the glass";
  if (converted.fitsTurned) {
    words += std::string(", orientation=\"") + (landscape ? "portrait" : "landscape") +
             "\" takes it as it is";
  }
  return words;
}

py::bytes frameOfPixels(const py::object &pixels, int width, int height, int channels,
                        const std::string &dither, bool fit,
                        const std::optional<std::string> &chosen, const std::string &model,
                        bool grey) {
  imaging::FrameConversion how;
  // The names are settled before greyPicture, so a misspelt one costs no copy of the picture.
  how.quantise.dither = ditherNamed(dither);
  how.fit = fit;
  how.frame = frameOf(model);
  how.orientation = orientationOf(how.frame, width, height, chosen);
  how.withPlacedPicture = false;
  const support::GrayPicture picture = greyPicture(pixels, width, height, channels);
  imaging::ConvertedFrame converted;
  {
    // picture owns its pixels, so Python code may change or free the source meanwhile. The block
    // ends before the status is looked at because raising the error and building the bytes object
    // both need the GIL back.
    py::gil_scoped_release release;
    converted =
        grey ? imaging::convertToGreyFrame(picture, how) : imaging::convertToFrame(picture, how);
  }
  if (converted.status != imaging::FrameStatus::Done) {
    throw py::value_error(wrongSize(converted, how.orientation));
  }
  return {reinterpret_cast<const char *>(converted.bytes.data()), converted.bytes.size()};
}

// A picture made black and white by itself, as epd places one, at (x, y) of
// the landscape glass on an otherwise white frame.
py::bytes placedFrameOf(const py::object &pixels, int width, int height, int channels,
                        const std::string &dither, int x, int y, const std::string &model) {
  imaging::Quantise quantise;
  quantise.dither = ditherNamed(dither);
  const imaging::FrameGeometry frame = frameOf(model);
  const support::GrayPicture picture = greyPicture(pixels, width, height, channels);
  // An empty picture would pass the bounds test below, so it is turned away first.
  if (width == 0 || height == 0) {
    throw py::value_error("the picture is " + sizeText(width, height) +
                          ": there is nothing to show");
  }
  // Subtracting from the glass's size, once x and y are known not to be negative, avoids the
  // overflow that x + width could have. On a glass 250 wide, x = 200 leaves room for a width of
  // 50, and 51 is refused.
  if (x < 0 || y < 0 || width > frame.width - x || height > frame.visibleRows - y) {
    throw py::value_error("the picture is " + sizeText(width, height) + "; at (" +
                          std::to_string(x) + ", " + std::to_string(y) +
                          ") it is not inside the glass's " +
                          sizeText(frame.width, frame.visibleRows));
  }
  std::vector<std::uint8_t> bytes;
  {
    py::gil_scoped_release release;
    bytes = imaging::frameWithPicture(imaging::toBits(picture, quantise), x, y, frame);
  }
  return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

}  // namespace

void defineConversion(py::module_ &module) {
  // Sized and filled from the same table that ditherNamed searches, so Python's list and the
  // accepted names cannot drift apart.
  py::tuple names(std::size(imaging::kDitherNames));
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = imaging::kDitherNames[i].name;
  module.attr("DITHER_NAMES") = names;
  module.attr("PICTURE_DITHER") = imaging::ditherName(imaging::kPictureDither);
  module.attr("THRESHOLD_DITHER") = imaging::ditherName(imaging::Dither::Threshold);
  // The py::arg names are matched to the C++ parameters by position, so the two lists must keep
  // the same order. Only grey has a default and may be left out.
  module.def("frame_of_pixels", frameOfPixels, py::arg("pixels"), py::arg("width"),
             py::arg("height"), py::arg("channels"), py::arg("dither"), py::arg("fit"),
             py::arg("orientation"), py::arg("model"), py::arg("grey") = false,
             "The bytes of a frame of the panel called model from width * height pixels, "
             "row-major, grey (channels 1), red, green, blue (channels 3) or those and a byte "
             "left alone (channels 4), or the address of a Pillow image's rows; orientation "
             "\"landscape\", \"portrait\" or None (by the picture's shape); grey=True: the grey "
             "mode's two "
             "planes, dithered to four greys.");
  module.def("frame_of_placed_pixels", placedFrameOf, py::arg("pixels"), py::arg("width"),
             py::arg("height"), py::arg("channels"), py::arg("dither"), py::arg("x"), py::arg("y"),
             py::arg("model"),
             "The bytes of a frame of the panel called model, white but for the picture "
             "(pixels as for frame_of_pixels) at (x, y) of the landscape glass, made black and "
             "white by itself.");
}

}  // namespace python
