/*
 * Turns a Glass into pixel buffers, either as its grey levels or as a coloured comparison of two
 * glasses. Both renderers clamp the scale, take the pictured columns, set the picture's size and
 * hand paint a function that colours one panel pixel. paint does the enlarging and placing for
 * both, so the two pictures of a refresh line up pixel for pixel.
 */
#include "glass_render.h"

#include <algorithm>
#include <array>

#include "pictured_columns.h"

namespace emulator {
namespace {

using Rgb = std::array<std::uint8_t, 3>;
// The index page's colour key repeats this and the next colour as #c82828 and #2878dc, so they
// have to change together.
constexpr Rgb kTurnedBlack = {200, 40, 40};
constexpr Rgb kTurnedWhite = {40, 120, 220};
constexpr Rgb kStayedBlack = {190, 190, 190};
constexpr Rgb kStayedWhite = {255, 255, 255};
constexpr Rgb kOffTheGlass = {240, 240, 240};

bool onTheGlass(const Glass &glass, int column) {
  // The end is exclusive: with first column 1 and 122 visible sources, columns 1 to 122 are on the
  // glass.
  return column >= glass.firstVisibleColumn &&
         column < glass.firstVisibleColumn + glass.panel->visibleSources;
}

struct Place {
  int x, y;
};

// Where a panel pixel lands, in panel pixels, for the view; `row` counts the
// pictured columns from the first.
Place placeOf(View view, const PicturedColumns &columns, int line, int row) {
  if (view == View::Portrait) return {columns.count - 1 - row, columns.lines - 1 - line};
  return {columns.lines - 1 - line, row};
}

int widthOf(View view, const PicturedColumns &columns) {
  return view == View::Portrait ? columns.count : columns.lines;
}
int heightOf(View view, const PicturedColumns &columns) {
  return view == View::Portrait ? columns.lines : columns.count;
}

// Paints every pictured panel pixel as a scale x scale square of `channels`
// bytes, the colour that `colourOf(line, column, out)` writes.
template <typename ColourOf>
void paint(std::vector<std::uint8_t> &pixels, int channels, int scale, View view,
           const PicturedColumns &columns, ColourOf colourOf) {
  // Widened to size_t before multiplying, so the byte counts are not worked out in int. 128 pixels
  // at scale 2 in RGB make 768 bytes a row.
  const std::size_t rowBytes = static_cast<std::size_t>(widthOf(view, columns)) * scale * channels;
  pixels.resize(rowBytes * heightOf(view, columns) * scale);
  std::uint8_t colour[3];
  for (int line = 0; line < columns.lines; ++line) {
    for (int row = 0; row < columns.count; ++row) {
      colourOf(line, columns.first + row, colour);
      const Place place = placeOf(view, columns, line, row);
      // The square's top left byte: place (3, 5) at scale 2 in RGB, with 768 bytes a row, is 5 x 2
      // x 768 + 3 x 2 x 3 = 7698.
      std::uint8_t *square = &pixels[static_cast<std::size_t>(place.y) * scale * rowBytes +
                                     static_cast<std::size_t>(place.x) * scale * channels];
      for (int dy = 0; dy < scale; ++dy) {
        std::uint8_t *out = square + dy * rowBytes;
        // copy_n returns the position after the bytes it wrote, which moves out on to the next
        // pixel.
        for (int dx = 0; dx < scale; ++dx) out = std::copy_n(colour, channels, out);
      }
    }
  }
}

}  // namespace

int clampedScale(int scale) { return std::clamp(scale, 1, kMaxScale); }

support::GrayPicture renderGlass(const Glass &glass, int scale, View view) {
  // Clamped again for callers that pass a raw scale; the size and the painting below must use the
  // same value.
  scale = clampedScale(scale);
  const PicturedColumns columns = picturedColumns(glass);
  support::GrayPicture picture;
  picture.width = widthOf(view, columns) * scale;
  picture.height = heightOf(view, columns) * scale;
  paint(picture.pixels, 1, scale, view, columns, [&](int line, int column, std::uint8_t *out) {
    if (onTheGlass(glass, column)) {
      *out = glass.grey(line, column);
      return;
    }
    *out = glass.isWhite(line, column) ? kHiddenWhite : kHiddenBlack;
  });
  return picture;
}

support::RgbPicture renderDifference(const Glass &before, const Glass &after, int scale,
                                     View view) {
  scale = clampedScale(scale);
  // The columns come from the later glass and before is read at the same places, so both must
  // belong to the same panel.
  const PicturedColumns columns = picturedColumns(after);
  support::RgbPicture picture;
  picture.width = widthOf(view, columns) * scale;
  picture.height = heightOf(view, columns) * scale;
  paint(picture.pixels, 3, scale, view, columns, [&](int line, int column, std::uint8_t *out) {
    const bool was = before.isWhite(line, column);
    const bool is = after.isWhite(line, column);
    // Being off the glass is tested first, so a change in a hidden column is not coloured. On the
    // glass only isWhite counts: a grey that shifts without changing it is drawn as stayed.
    const Rgb &colour = !onTheGlass(after, column) ? kOffTheGlass
                        : was == is                ? (is ? kStayedWhite : kStayedBlack)
                        : is                       ? kTurnedWhite
                                                   : kTurnedBlack;
    std::copy(colour.begin(), colour.end(), out);
  });
  return picture;
}

}  // namespace emulator
