// The dithering modes on a grey ramp: darker grey never gives more white,
// black and white stay solid, and the same input always gives the same dots.
#include "dither.h"

#include <gtest/gtest.h>

namespace {

using epd_image::Dither;

constexpr int kWidth = 250;
constexpr int kHeight = 128;
// Ten bands split the 250 columns evenly, 25 columns or 3200 pixels each.
constexpr int kBands = 10;

// Grey rises from 0 at column 0 to exactly 255 at column 249, rounded down between: column 125 is
// 31875 / 249, grey 128.
epd::GrayPicture ramp() {
  epd::GrayPicture picture{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      picture.pixels.push_back(static_cast<std::uint8_t>(x * 255 / (kWidth - 1)));
  }
  return picture;
}

double whiteShare(const epd_image::Bits &bits, int band) {
  // The end column is left out, so neighbouring bands share none: band 3 is columns 75 to 99.
  const int from = band * kWidth / kBands;
  const int to = (band + 1) * kWidth / kBands;
  int white = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = from; x < to; ++x) white += bits.at(x, y);
  }
  return static_cast<double>(white) / ((to - from) * kHeight);
}

TEST(Dithering, DensityFollowsTheGreyRamp) {
  const epd::GrayPicture grey = ramp();
  for (Dither dither : {Dither::Threshold, Dither::FloydSteinberg, Dither::Atkinson}) {
    SCOPED_TRACE(static_cast<int>(dither));
    const epd_image::Bits bits = epd_image::toBits(grey, {dither, 128, false});
    for (int y = 0; y < kHeight; ++y) {
      // The pure ends must stay solid in every row, even where diffusion carries error from
      // neighbouring greys.
      ASSERT_FALSE(bits.at(0, y)) << y;
      ASSERT_TRUE(bits.at(kWidth - 1, y)) << y;
    }
    for (int band = 1; band < kBands; ++band) {
      // Equal shares are allowed because a plain threshold gives bands that are wholly black or
      // wholly white.
      EXPECT_GE(whiteShare(bits, band), whiteShare(bits, band - 1)) << "band " << band;
    }
    // A second conversion must give the same dots, which would fail if anything carried over from
    // the first.
    EXPECT_EQ(epd_image::toBits(grey, {dither, 128, false}).white, bits.white);
  }
}

TEST(Dithering, DiffusionKeepsMidGreysAsDots) {
  const epd::GrayPicture grey = ramp();
  for (Dither dither : {Dither::FloydSteinberg, Dither::Atkinson}) {
    SCOPED_TRACE(static_cast<int>(dither));
    const epd_image::Bits bits = epd_image::toBits(grey, {dither, 128, false});
    // Band 3 averages grey 89 (35 % white), band 6 grey 166 (65 %).
    EXPECT_NEAR(whiteShare(bits, 3), 0.35, 0.08);
    // The expected share is the mean grey over 255. The margin leaves room for Atkinson, which
    // passes on only six eighths of the error.
    EXPECT_NEAR(whiteShare(bits, 6), 0.65, 0.08);
  }
  const epd_image::Bits plain = epd_image::toBits(grey, {Dither::Threshold, 128, false});
  // Without diffusion a band wholly on one side of 128 turns solid: band 3 is at most grey 101,
  // band 6 at least 153.
  EXPECT_EQ(whiteShare(plain, 3), 0.0);
  EXPECT_EQ(whiteShare(plain, 6), 1.0);
}

TEST(Dithering, InvertAndThresholdMoveTheEdge) {
  const epd::GrayPicture grey = ramp();
  const epd_image::Bits inverted = epd_image::toBits(grey, {Dither::Threshold, 128, true});
  EXPECT_TRUE(inverted.at(0, 0));
  EXPECT_FALSE(inverted.at(kWidth - 1, 0));
  // Grey 64 is first reached at column 63: white from there with threshold 64.
  const epd_image::Bits low = epd_image::toBits(grey, {Dither::Threshold, 64, false});
  // Column 62 is 15810 / 249, grey 63, and column 63 is 16065 / 249, grey 64, so a grey equal to
  // the threshold counts as white.
  EXPECT_FALSE(low.at(62, 0));
  EXPECT_TRUE(low.at(63, 0));
}

}  // namespace
