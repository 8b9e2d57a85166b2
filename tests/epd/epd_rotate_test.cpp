// epd on a panel mounted turned: every picture, window and text lands as the
// viewer sees the glass, for each of the four turns, set by --rotate or once
// by EPD_ROTATE.
#include <gtest/gtest.h>

#include <string>

#include "epd_run.h"
#include "panel_terms.h"
#include "png_file.h"

namespace {

using namespace tests;

using EpdRotate = EpdRun;

constexpr int kTurns[] = {0, 90, 180, 270};

// The landscape glass as the viewer of a panel mounted `degrees` clockwise
// sees it: each quarter turn clockwise puts row r's pixel at column
// height - 1 - r.
support::GrayPicture seenAt(const support::GrayPicture &glass, int degrees) {
  support::GrayPicture seen{glass.width, kGlassRows, {}};
  seen.pixels.assign(glass.pixels.begin(), glass.pixels.begin() + glass.width * kGlassRows);
  for (int turn = 0; turn < degrees / 90; ++turn) {
    support::GrayPicture turned{seen.height, seen.width,
                                std::vector<std::uint8_t>(seen.pixels.size(), 0)};
    for (int y = 0; y < seen.height; ++y) {
      for (int x = 0; x < seen.width; ++x) {
        turned.pixels[static_cast<std::size_t>(x) * turned.width + (seen.height - 1 - y)] =
            seen.at(x, y);
      }
    }
    seen = turned;
  }
  return seen;
}

// The pixels of part of a picture, for a readable failure.
support::GrayPicture cut(const support::GrayPicture &picture, int x, int y, int width, int height) {
  support::GrayPicture part{width, height, {}};
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column)
      part.pixels.push_back(picture.at(column, row));
  }
  return part;
}

bool samePixels(const support::GrayPicture &a, const support::GrayPicture &b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST_F(EpdRotate, PicturesAndWindowsLandAsTheMountedGlassIsSeen) {
  // A chiral picture of each way round: a wrong turn or a mirror shows.
  const std::string lying = picture("lying.png", kLandscapeWidth, kGlassRows);
  const std::string upright = picture("upright.png", kGlassRows, kLandscapeWidth);
  const std::string corner = picture("corner.png", 40, 21);
  support::GrayPicture cornerArt;
  ASSERT_TRUE(support::readGrayPng(corner, cornerArt));
  constexpr int kX = 30;
  constexpr int kY = 17;
  for (const int degrees : kTurns) {
    SCOPED_TRACE(std::to_string(degrees) + " degrees");
    const bool upsideways = degrees % 180 != 0;
    const std::string turn = " --rotate " + std::to_string(degrees);
    const std::string whole = upsideways ? upright : lying;
    const CommandResult shown = epd("show " + whole + turn);
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    support::GrayPicture art;
    ASSERT_TRUE(support::readGrayPng(whole, art));
    EXPECT_TRUE(samePixels(seenAt(landscapeGlass(), degrees), art));

    ASSERT_EQ(epd("clear").exitCode, 0);
    const CommandResult updated =
        epd("update corner.png --at " + std::to_string(kX) + "," + std::to_string(kY) + turn);
    ASSERT_EQ(updated.exitCode, 0) << updated.output;
    const support::GrayPicture seen = seenAt(landscapeGlass(), degrees);
    EXPECT_TRUE(samePixels(cut(seen, kX, kY, cornerArt.width, cornerArt.height), cornerArt));
    EXPECT_EQ(whiteShare(seen, 0, 0, seen.width, kY), 1.0) << "ink above the window";
  }
}

// A text drawn on a turned panel is the text of an unturned one, turned.
TEST_F(EpdRotate, TextReadsTheSameOnEveryTurn) {
  ASSERT_EQ(epd("clear").exitCode, 0);
  ASSERT_EQ(epd("text 'Fg 7' --at 8,16 --font 20").exitCode, 0);
  const support::GrayPicture unturned = cut(landscapeGlass(), 8, 16, 60, 20);
  for (const int degrees : kTurns) {
    SCOPED_TRACE(std::to_string(degrees) + " degrees");
    ASSERT_EQ(epd("clear").exitCode, 0);
    ASSERT_EQ(epd("text 'Fg 7' --at 8,16 --font 20 --rotate " + std::to_string(degrees)).exitCode,
              0);
    EXPECT_TRUE(samePixels(cut(seenAt(landscapeGlass(), degrees), 8, 16, 60, 20), unturned));
  }
}

// EPD_ROTATE sets the turn once; --rotate goes over it; a turn it does not
// know is one line and nothing sent.
TEST_F(EpdRotate, TheSettingTurnsEveryCommandAndTheOptionGoesOverIt) {
  const std::string lying = picture("lying.png", kLandscapeWidth, kGlassRows);
  support::GrayPicture art;
  ASSERT_TRUE(support::readGrayPng(lying, art));
  ASSERT_EQ(epd("show lying.png", "EPD_ROTATE=180").exitCode, 0);
  EXPECT_TRUE(samePixels(seenAt(landscapeGlass(), 180), art));
  ASSERT_EQ(epd("show lying.png --rotate 0", "EPD_ROTATE=180").exitCode, 0);
  EXPECT_TRUE(samePixels(seenAt(landscapeGlass(), 0), art));

  std::system(("rm -rf '" + output_ + "'").c_str());
  const CommandResult refused = epd("show lying.png", "EPD_ROTATE=45");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.output,
            "epd show: EPD_ROTATE is \"45\"; it takes 0, 90, 180 or 270, the panel's turn "
            "clockwise from landscape\n");
  EXPECT_TRUE(outputFiles().empty()) << "the panel was driven";
}

}  // namespace
