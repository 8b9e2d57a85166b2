#include "glass_render.h"

#include <algorithm>
#include <array>

namespace epdemu {
namespace {

constexpr int kMemoryColumns = kPanelLineBytes * 8;
constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kBlack = 0;

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb kTurnedBlack = {200, 40, 40};
constexpr Rgb kTurnedWhite = {40, 120, 220};
constexpr Rgb kStayedBlack = {190, 190, 190};
constexpr Rgb kStayedWhite = {255, 255, 255};
constexpr Rgb kOffTheGlass = {240, 240, 240};

bool isWhite(const Frame &memory, int line, int column) {
  const std::uint8_t byte = memory[static_cast<std::size_t>(line) * kPanelLineBytes + column / 8];
  return (byte >> (7 - column % 8)) & 1;
}

bool onTheGlass(const Glass &glass, int column) {
  return column >= glass.firstVisibleColumn && column < glass.firstVisibleColumn + kVisibleColumns;
}

struct Place {
  int x, y;
};

// Where a panel pixel lands, in panel pixels, for the view.
Place placeOf(View view, int line, int column) {
  if (view == View::Portrait) return {kMemoryColumns - 1 - column, kPanelLines - 1 - line};
  return {kPanelLines - 1 - line, column};
}

int widthOf(View view) { return view == View::Portrait ? kMemoryColumns : kPanelLines; }
int heightOf(View view) { return view == View::Portrait ? kPanelLines : kMemoryColumns; }

// Paints every panel pixel as a scale x scale square of `channels` bytes, the
// colour that `colourOf(line, column, out)` writes.
template <typename ColourOf>
void paint(std::vector<std::uint8_t> &pixels, int channels, int scale, View view,
           ColourOf colourOf) {
  const std::size_t rowBytes = static_cast<std::size_t>(widthOf(view)) * scale * channels;
  pixels.resize(rowBytes * heightOf(view) * scale);
  std::uint8_t colour[3];
  for (int line = 0; line < kPanelLines; ++line) {
    for (int column = 0; column < kMemoryColumns; ++column) {
      colourOf(line, column, colour);
      const Place place = placeOf(view, line, column);
      std::uint8_t *square = &pixels[static_cast<std::size_t>(place.y) * scale * rowBytes +
                                     static_cast<std::size_t>(place.x) * scale * channels];
      for (int dy = 0; dy < scale; ++dy) {
        std::uint8_t *out = square + dy * rowBytes;
        for (int dx = 0; dx < scale; ++dx) out = std::copy_n(colour, channels, out);
      }
    }
  }
}

}  // namespace

int clampedScale(int scale) { return std::clamp(scale, 1, kMaxScale); }

epd::GrayPicture renderGlass(const Glass &glass, int scale, View view) {
  scale = clampedScale(scale);
  epd::GrayPicture picture;
  picture.width = widthOf(view) * scale;
  picture.height = heightOf(view) * scale;
  paint(picture.pixels, 1, scale, view, [&](int line, int column, std::uint8_t *out) {
    const bool visible = onTheGlass(glass, column);
    const bool white = isWhite(glass.pixels, line, column);
    *out = white ? (visible ? kWhite : kHiddenWhite) : (visible ? kBlack : kHiddenBlack);
  });
  return picture;
}

epd::RgbPicture renderDifference(const Glass &before, const Glass &after, int scale, View view) {
  scale = clampedScale(scale);
  epd::RgbPicture picture;
  picture.width = widthOf(view) * scale;
  picture.height = heightOf(view) * scale;
  paint(picture.pixels, 3, scale, view, [&](int line, int column, std::uint8_t *out) {
    const bool was = isWhite(before.pixels, line, column);
    const bool is = isWhite(after.pixels, line, column);
    const Rgb &colour = !onTheGlass(after, column) ? kOffTheGlass
                        : was == is                ? (is ? kStayedWhite : kStayedBlack)
                        : is                       ? kTurnedWhite
                                                   : kTurnedBlack;
    std::copy(colour.begin(), colour.end(), out);
  });
  return picture;
}

}  // namespace epdemu
