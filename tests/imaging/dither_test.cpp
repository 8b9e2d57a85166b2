// The dithering modes: where each turns a grey white, golden dots for each
// kernel on a small ramp, density on a large one, and Floyd-Steinberg against
// Pillow's own.
#include "dither.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "external_tool.h"
#include "noise_picture.h"
#include "tool_run.h"

namespace {

using namespace tests;
using imaging::Dither;

support::GrayPicture flat(int width, int height, std::uint8_t grey) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, grey)};
}

std::string dots(const imaging::Bits &bits) {
  std::string art;
  for (int y = 0; y < bits.height; ++y) {
    for (int x = 0; x < bits.width; ++x) art += bits.at(x, y) ? '.' : '#';
    art += '\n';
  }
  return art;
}

TEST(Dithering, WhereEachModeTurnsAGreyWhite) {
  // The first pixel of a flat row: no error reaches it, so every mode decides
  // on its grey alone; with the plain threshold every pixel does, those taken
  // eight at a time and the one after them. Floyd-Steinberg, like Pillow's,
  // is white only above the threshold.
  struct Row {
    Dither dither;
    int grey;
    int threshold;
    bool invert;
    bool white;
  };
  const Row rows[] = {
      {Dither::Threshold, 128, 128, false, true},
      {Dither::Threshold, 127, 128, false, false},
      {Dither::Atkinson, 128, 128, false, true},
      {Dither::Atkinson, 127, 128, false, false},
      {Dither::FloydSteinberg, 128, 128, false, false},
      {Dither::FloydSteinberg, 129, 128, false, true},
      {Dither::Threshold, 40, 40, false, true},
      {Dither::Atkinson, 40, 40, false, true},
      {Dither::FloydSteinberg, 41, 40, false, true},
      {Dither::FloydSteinberg, 40, 40, false, false},
      // Inverted, grey 128 is 127: just below the threshold.
      {Dither::Threshold, 128, 128, true, false},
      {Dither::Threshold, 127, 128, true, true},
      {Dither::Atkinson, 128, 128, true, false},
      {Dither::FloydSteinberg, 128, 127, true, false},
      {Dither::FloydSteinberg, 127, 127, true, true},
      // The ends of the range: 0 makes everything white, 256 everything black;
      // 255 keeps only pure white white.
      {Dither::Threshold, 255, 255, false, true},
      {Dither::Threshold, 254, 255, false, false},
      {Dither::Atkinson, 255, 255, false, true},
      {Dither::Threshold, 0, 0, false, true},
      {Dither::Atkinson, 0, 0, false, true},
      {Dither::Threshold, 255, 256, false, false},
      {Dither::Atkinson, 255, 256, false, false},
      {Dither::FloydSteinberg, 255, 256, false, false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(row.dither)) + ", grey " +
                 std::to_string(row.grey) + ", threshold " + std::to_string(row.threshold) +
                 (row.invert ? ", inverted" : ""));
    const imaging::Bits bits = imaging::toBits(flat(9, 1, static_cast<std::uint8_t>(row.grey)),
                                               {row.dither, row.threshold, row.invert});
    EXPECT_EQ(bits.at(0, 0), row.white);
    if (row.dither == Dither::Threshold) {
      EXPECT_EQ(dots(bits), std::string(9, row.white ? '.' : '#') + "\n");
    }
  }
}

TEST(Dithering, ThresholdZeroIsAllWhiteAndTwoHundredFiftySixAllBlack) {
  for (int grey : {0, 128, 255}) {
    SCOPED_TRACE(grey);
    const support::GrayPicture picture = flat(4, 2, static_cast<std::uint8_t>(grey));
    EXPECT_EQ(dots(imaging::toBits(picture, {Dither::Threshold, 0, false})), "....\n....\n");
    EXPECT_EQ(dots(imaging::toBits(picture, {Dither::Threshold, 256, false})), "####\n####\n");
  }
}

// 16 x 8: grey 17 x + 2 y, capped at 255. Floyd-Steinberg's dots are those of
// Pillow's convert("1") of the same picture; Atkinson's those of a plain
// reference (an eighth of the error, cut toward zero, to each of six pixels).
TEST(Dithering, EachKernelGivesItsGoldenDotsOnASmallRamp) {
  support::GrayPicture ramp{16, 8, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x)
      ramp.pixels.push_back(static_cast<std::uint8_t>(std::min(255, 17 * x + 2 * y)));
  }
  struct Golden {
    Dither dither;
    const char *dots;
  };
  const Golden goldens[] = {
      {Dither::Threshold,
       "########........\n"
       "########........\n"
       "########........\n"
       "########........\n"
       "########........\n"
       "#######.........\n"
       "#######.........\n"
       "#######.........\n"},
      {Dither::FloydSteinberg,
       "######.#.#......\n"
       "####.#.#..#.....\n"
       "###.###.#..#....\n"
       "#####.#.#.#.....\n"
       "###.#.#.#...#...\n"
       "######.#.#......\n"
       "##.#.#.#..#.....\n"
       "#####.#.#...#...\n"},
      {Dither::Atkinson,
       "#######..#......\n"
       "#####.##........\n"
       "#####..##.#.....\n"
       "######..#.......\n"
       "####.##..#......\n"
       "####.###...#....\n"
       "#####..#..#.....\n"
       "###.##..#.......\n"},
  };
  for (const Golden &golden : goldens) {
    SCOPED_TRACE(static_cast<int>(golden.dither));
    EXPECT_EQ(dots(imaging::toBits(ramp, {golden.dither, 128, false})), golden.dots);
  }
}

constexpr int kWidth = 250;
constexpr int kHeight = 128;
constexpr int kBands = 10;

support::GrayPicture ramp() {
  support::GrayPicture picture{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      picture.pixels.push_back(static_cast<std::uint8_t>(x * 255 / (kWidth - 1)));
  }
  return picture;
}

double whiteShare(const imaging::Bits &bits, int band) {
  const int from = band * kWidth / kBands;
  const int to = (band + 1) * kWidth / kBands;
  int white = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = from; x < to; ++x) white += bits.at(x, y);
  }
  return static_cast<double>(white) / ((to - from) * kHeight);
}

TEST(Dithering, DensityFollowsTheGreyRamp) {
  const support::GrayPicture grey = ramp();
  for (Dither dither : {Dither::Threshold, Dither::FloydSteinberg, Dither::Atkinson}) {
    SCOPED_TRACE(static_cast<int>(dither));
    const imaging::Bits bits = imaging::toBits(grey, {dither, 128, false});
    for (int y = 0; y < kHeight; ++y) {
      ASSERT_FALSE(bits.at(0, y)) << y;
      ASSERT_TRUE(bits.at(kWidth - 1, y)) << y;
    }
    for (int band = 1; band < kBands; ++band) {
      EXPECT_GE(whiteShare(bits, band), whiteShare(bits, band - 1)) << "band " << band;
    }
    EXPECT_EQ(imaging::toBits(grey, {dither, 128, false}).white, bits.white);
  }
}

TEST(Dithering, DiffusionKeepsMidGreysAsDots) {
  const support::GrayPicture grey = ramp();
  for (Dither dither : {Dither::FloydSteinberg, Dither::Atkinson}) {
    SCOPED_TRACE(static_cast<int>(dither));
    const imaging::Bits bits = imaging::toBits(grey, {dither, 128, false});
    // Band 3 averages grey 89 (35 % white), band 6 grey 166 (65 %).
    EXPECT_NEAR(whiteShare(bits, 3), 0.35, 0.08);
    EXPECT_NEAR(whiteShare(bits, 6), 0.65, 0.08);
  }
  const imaging::Bits plain = imaging::toBits(grey, {Dither::Threshold, 128, false});
  EXPECT_EQ(whiteShare(plain, 3), 0.0);
  EXPECT_EQ(whiteShare(plain, 6), 1.0);
}

TEST(Dithering, InvertAndThresholdMoveTheEdge) {
  const support::GrayPicture grey = ramp();
  const imaging::Bits inverted = imaging::toBits(grey, {Dither::Threshold, 128, true});
  EXPECT_TRUE(inverted.at(0, 0));
  EXPECT_FALSE(inverted.at(kWidth - 1, 0));
  // Grey 64 is first reached at column 63: white from there with threshold 64.
  const imaging::Bits low = imaging::toBits(grey, {Dither::Threshold, 64, false});
  EXPECT_FALSE(low.at(62, 0));
  EXPECT_TRUE(low.at(63, 0));
}

// A small grey "photo": soft light from one corner, a dark disc, a bright
// ring, fine noise and a hard edge, so that every rule (the clamp, the
// sixteenths, the decision level) is exercised many times.
support::GrayPicture photoLike() {
  constexpr int kPhotoWidth = 120;
  constexpr int kPhotoHeight = 80;
  support::GrayPicture photo{kPhotoWidth, kPhotoHeight, {}};
  std::uint32_t noise = 2024;
  for (int y = 0; y < kPhotoHeight; ++y) {
    for (int x = 0; x < kPhotoWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      int grey = 40 + (x * 150) / kPhotoWidth + (y * 60) / kPhotoHeight;
      const int dx = x - 40, dy = y - 40;
      const int d2 = dx * dx + dy * dy;
      if (d2 < 15 * 15) grey -= 90;
      if (d2 > 22 * 22 && d2 < 26 * 26) grey += 120;
      if (x > 95) grey = y % 2 == 0 ? 250 : 5;
      grey += static_cast<int>((noise >> 24) % 31) - 15;
      photo.pixels.push_back(static_cast<std::uint8_t>(std::clamp(grey, 0, 255)));
    }
  }
  return photo;
}

TEST(Dithering, FloydSteinbergAgreesBitForBitWithPillow) {
  const std::string python = EPD_PILLOW_PYTHON;
  const bool found = runCommand(shellQuoted(python) + " -c 'import PIL' 2>/dev/null").exitCode == 0;
  if (!found && toolsRequired()) {
    FAIL() << "Pillow (python3-pil) not found for " << python
           << ", and EPD_REQUIRE_TOOLS=1 asks for this check";
  }
  if (!found) GTEST_SKIP() << "Pillow (python3-pil) not found for " << python;
  // The photo, and noise in odd sizes: a pixel, a row, a column, fewer rows
  // or columns than run together, and sizes that leave a row over.
  struct Case {
    const char *name;
    support::GrayPicture picture;
  };
  const Case cases[] = {
      {"photo", photoLike()},          {"1x1", noise(1, 1, 1)},
      {"9x1", noise(9, 1, 2)},         {"1x9", noise(1, 9, 3)},
      {"2x3", noise(2, 3, 4)},         {"3x2", noise(3, 2, 5)},
      {"5x4", noise(5, 4, 6)},         {"121x79", noise(121, 79, 7)},
      {"250x122", noise(250, 122, 8)}, {"122x251", noise(122, 251, 9)},
  };
  for (const Case &each : cases) {
    SCOPED_TRACE(each.name);
    const std::string path = scratchFolder("pillow") + "/" + each.name + ".png";
    ASSERT_TRUE(support::writeGrayPng(path, each.picture));
    const CommandResult pillow =
        runCommand(shellQuoted(python) +
                   " -c 'import sys; from PIL import Image; "
                   "bits = Image.open(sys.argv[1]).convert(\"1\").getdata(); "
                   "sys.stdout.write(\"\".join(\".\" if p else \"#\" for p in bits))' " +
                   shellQuoted(path));
    ASSERT_EQ(pillow.exitCode, 0) << python << " could not run Pillow (python3-pil)";
    std::string ours = dots(imaging::toBits(each.picture, {Dither::FloydSteinberg, 128, false}));
    ours.erase(std::remove(ours.begin(), ours.end(), '\n'), ours.end());
    ASSERT_EQ(pillow.output.size(), ours.size());
    int differing = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) differing += ours[i] != pillow.output[i];
    EXPECT_EQ(differing, 0) << "of " << ours.size() << " pixels";
  }
}

}  // namespace
