/*
 * Draws a picture of four grey bands with an L-shaped mark, and judges whether a glass shows it
 * properly. Both halves use the same band and mark geometry, so the checker knows which pixels to
 * expect where. The check runs from coarse to fine: even bands first, then their order and
 * spacing, then the mark's place and orientation, and it returns the first problem found.
 */
#include "grey_picture.h"

#include <algorithm>

namespace tests {
namespace {

constexpr int kBands = 4;
// The L: a stem and a foot, in the white band, away from every edge.
constexpr int kMarkLeft = 8;
constexpr int kMarkTop = 10;
constexpr int kStemWidth = 4;
constexpr int kStemHeight = 24;
constexpr int kFootWidth = 14;
constexpr int kFootHeight = 4;
// A step between two neighbouring levels on the glass that no noise makes.
constexpr int kLeastStep = 40;
constexpr int kBlackest = 40;
constexpr int kWhitest = 215;

bool inMark(int x, int y) {
  // Relative to the mark's corner, the stem covers x 8 to 11 and y 10 to 33 of the picture, and
  // the foot x 8 to 21 and y 30 to 33.
  const int mx = x - kMarkLeft;
  const int my = y - kMarkTop;
  const bool stem = mx >= 0 && mx < kStemWidth && my >= 0 && my < kStemHeight;
  const bool foot =
      mx >= 0 && mx < kFootWidth && my >= kStemHeight - kFootHeight && my < kStemHeight;
  return stem || foot;
}

// Integer division spreads an uneven width: at 250, x = 62 gives 248 / 250 = 0 and x = 63 gives
// 252 / 250 = 1. The last column gives 3, so the result stays a valid index.
int bandOf(int x, int width) { return x * kBands / width; }

}  // namespace

support::GrayPicture greyTestPicture(int width, int height) {
  support::GrayPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels[static_cast<std::size_t>(y) * width + x] =
          inMark(x, y) ? 0 : kBandGreys[bandOf(x, width)];
    }
  }
  return picture;
}

std::string greyPictureProblem(const support::GrayPicture &glass, int visibleRows) {
  int greys[kBands];
  for (int band = 0; band < kBands; ++band) {
    int lowest = 255, highest = 0;
    for (int y = 0; y < visibleRows; ++y) {
      for (int x = 0; x < glass.width; ++x) {
        // The mark is black inside the white band, so counting it would make that band look
        // uneven.
        if (bandOf(x, glass.width) != band || inMark(x, y)) continue;
        lowest = std::min<int>(lowest, glass.at(x, y));
        highest = std::max<int>(highest, glass.at(x, y));
      }
    }
    // A band with no pixels keeps 255 and 0 and so fails here too, as happens when visibleRows is
    // 0.
    if (lowest != highest) {
      return "band " + std::to_string(band) + " holds greys " + std::to_string(lowest) + " to " +
             std::to_string(highest);
    }
    greys[band] = lowest;
  }
  const std::string shown = "bands of grey " + std::to_string(greys[0]) + ", " +
                            std::to_string(greys[1]) + ", " + std::to_string(greys[2]) + ", " +
                            std::to_string(greys[3]);
  if (greys[0] < kWhitest || greys[3] > kBlackest) return shown + ": not white to black";
  for (int band = 1; band < kBands; ++band) {
    // The difference is signed, so bands in the wrong order fail as well as bands that are too
    // close.
    if (greys[band - 1] - greys[band] < kLeastStep) return shown + ": two levels too close";
  }
  // Where the mark lands mirrored left to right, top to bottom, or both.
  const int w = glass.width;
  const int h = visibleRows;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!inMark(x, y)) continue;
      if (glass.at(x, y) > kBlackest) return shown + "; the mark is not black where drawn";
      // The reflections stay within the mark's own box: x becomes 29 - x and y becomes 43 - y.
      const int mirrors[][2] = {{kMarkLeft + kFootWidth - 1 - (x - kMarkLeft), y},
                                {x, kMarkTop + kStemHeight - 1 - (y - kMarkTop)}};
      for (const auto &m : mirrors) {
        // A reflected point that falls on the L itself proves nothing and is skipped: (8,33)
        // reflects to (21,33) in the foot. (8,10) reflects to (21,10), outside the L, which must
        // be white.
        if (!inMark(m[0], m[1]) && glass.at(m[0], m[1]) < kWhitest) {
          return shown + "; the mark shows mirrored";
        }
      }
    }
  }
  return "";
}

}  // namespace tests
