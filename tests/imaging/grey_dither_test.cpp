// Four-level Floyd-Steinberg against Pillow's quantize to the same four greys
// (Debian's python3 with python3-pil), bit for bit, and the two planes of a
// grey frame read back as the greys they stand for.
#include "grey_dither.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "external_tool.h"
#include "grey_picture.h"

namespace {

using namespace tests;

// Soft light across, noise over it and hard steps: every grey between two
// levels met with every error, and rows long enough that their ends (where
// Pillow's channels part) come into play many times.
support::GrayPicture noisyLight(int width, int height) {
  support::GrayPicture picture{width, height, {}};
  std::uint32_t noise = 36;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 22695477u + 1u;
      int grey =
          (x * 255) / (width > 1 ? width - 1 : 1) + static_cast<int>((noise >> 25) % 41) - 20;
      if ((x / 16 + y / 16) % 5 == 0) grey = 255 - grey;
      picture.pixels.push_back(static_cast<std::uint8_t>(grey < 0 ? 0 : grey > 255 ? 255 : grey));
    }
  }
  return picture;
}

std::string pillowIndices(const std::string &python, const support::GrayPicture &picture) {
  const std::string path = ::testing::TempDir() + "grey_dither_" + std::to_string(picture.width) +
                           "x" + std::to_string(picture.height) + ".png";
  EXPECT_TRUE(support::writeGrayPng(path, picture));
  const CommandResult pillow = runCommand(
      shellQuoted(python) +
      " -c 'import sys; from PIL import Image; "
      "palette = Image.new(\"P\", (1, 1)); "
      "palette.putpalette([0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255]); "
      "picture = Image.open(sys.argv[1]).convert(\"RGB\"); "
      "indices = picture.quantize(palette=palette, dither=Image.Dither.FLOYDSTEINBERG).getdata(); "
      "sys.stdout.write(\"\".join(str(i) for i in indices))' " +
      shellQuoted(path));
  EXPECT_EQ(pillow.exitCode, 0) << python << " could not run Pillow (python3-pil)";
  return pillow.output;
}

TEST(GreyDithering, FloydSteinbergToFourGreysAgreesBitForBitWithPillowsQuantize) {
  const std::string python = EPD_PILLOW_PYTHON;
  if (runCommand(shellQuoted(python) + " -c 'import PIL' 2>/dev/null").exitCode != 0) {
    if (toolsRequired()) FAIL() << "Pillow (python3-pil) not found for " << python;
    GTEST_SKIP() << "Pillow (python3-pil) not found for " << python;
  }
  const support::GrayPicture pictures[] = {noisyLight(250, 122), noisyLight(97, 61),
                                           greyTestPicture(), noisyLight(1, 40)};
  for (const support::GrayPicture &picture : pictures) {
    SCOPED_TRACE(std::to_string(picture.width) + " x " + std::to_string(picture.height));
    std::string ours;
    for (const std::uint8_t index : imaging::ditherToFourGreys(picture)) ours += char('0' + index);
    const std::string theirs = pillowIndices(python, picture);
    ASSERT_EQ(theirs.size(), ours.size());
    int differing = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) differing += ours[i] != theirs[i];
    EXPECT_EQ(differing, 0) << "of " << ours.size() << " pixels";
  }
}

TEST(GreyDithering, ThePlanesHoldEachPixelsLevelWhereTheFrameHasIt) {
  const imaging::FrameGeometry frame = imaging::defaultGeometry();
  const support::GrayPicture picture = greyTestPicture(frame.width, frame.memoryRows);
  const std::vector<std::uint8_t> planes =
      imaging::greyFramePlanes(imaging::nearestOfFourGreys(picture), frame);
  ASSERT_EQ(planes.size(), 2u * 4000u);
  // Landscape column 0, rows 0 to 7 (white band, the mark's rows below) is
  // the first byte of each plane; the black band's last column the last line.
  EXPECT_EQ(planes[0], 0x00);
  EXPECT_EQ(planes[4000 - 1], 0xFF);
  EXPECT_EQ(planes[2 * 4000 - 1], 0xFF);
  EXPECT_EQ(imaging::greysOfPlanes(planes, frame).pixels, picture.pixels);
}

}  // namespace
