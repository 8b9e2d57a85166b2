// epd's grey mode as a user runs it: show --grey's four levels on the glass,
// black and white again only through a full picture, the calibration card's
// patches, and the choice grey-card --use keeps for later runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "epd_run.h"
#include "grey_picture.h"
#include "png_file.h"
#include "text_files.h"

namespace {

using namespace tests;

class EpdGrey : public EpdRun {
 protected:
  std::string bands() {
    const std::string path = folder_ + "/bands.png";
    EXPECT_TRUE(support::writeGrayPng(path, greyTestPicture(250, 122)));
    return path;
  }

  // The picture of the last refresh, one pixel a pixel, greys and all (the
  // panel's state file keeps only its bits).
  support::GrayPicture lastGlassPicture() {
    std::vector<std::string> glass;
    for (const std::string &name : outputFiles()) {
      if (name.rfind("glass-", 0) == 0) glass.push_back(name);
    }
    std::sort(glass.begin(), glass.end());
    support::GrayPicture picture;
    EXPECT_FALSE(glass.empty());
    if (!glass.empty()) {
      EXPECT_TRUE(support::readGrayPng(output_ + "/" + glass.back(), picture));
    }
    return picture;
  }

  static constexpr const char *kOnePixel = "EPD_EMU_SCALE=1";
};

TEST_F(EpdGrey, ShowGreyPutsTheFourBandsAndTheMarkOnTheGlass) {
  const CommandResult shown = epd("show --grey " + bands(), kOnePixel);
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  EXPECT_EQ(greyPictureProblem(lastGlassPicture(), 122), "");
  EXPECT_EQ(shown.output.find("warning: 0x22"), std::string::npos) << shown.output;
}

TEST_F(EpdGrey, AfterGreyOnlyAFullPictureBringsBlackAndWhiteBack) {
  ASSERT_EQ(epd("show --grey " + bands()).exitCode, 0);
  flatPicture("square.png", 16, 16, 0);
  // The memories hold grey planes, which a partial refresh would compare with.
  const CommandResult update = epd("update square.png --at 8,8");
  EXPECT_EQ(update.exitCode, 1);
  EXPECT_NE(update.output.find("run epd show PICTURE or epd clear first"), std::string::npos)
      << update.output;
  ASSERT_EQ(epd("clear", kOnePixel).exitCode, 0);
  const support::GrayPicture glass = lastGlassPicture();
  for (int y = 0; y < 122; ++y) {
    for (int x = 0; x < 250; ++x) ASSERT_EQ(glass.at(x, y), 255) << x << ", " << y;
  }
  EXPECT_EQ(epd("update square.png --at 8,8").exitCode, 0);
}

// A fast refresh after grey would leave the grey planes' traces; the first is
// a full one, the next fast again.
TEST_F(EpdGrey, TheFirstFastShowAfterGreyIsAFullRefresh) {
  flatPicture("black.png", 250, 122, 0);
  ASSERT_EQ(epd("show --grey " + bands()).exitCode, 0);
  ASSERT_EQ(epd("show --refresh fast black.png").exitCode, 0);
  EXPECT_NE(
      fileText(output_ + "/protocol.log").find("busy for 3500.000 ms: full refresh (0x22 F7)"),
      std::string::npos);
  ASSERT_EQ(epd("show --refresh fast black.png").exitCode, 0);
  EXPECT_NE(fileText(output_ + "/protocol.log").find("fast refresh"), std::string::npos);
}

// Each patch one grey, darker patch by patch, its number in black beside it.
TEST_F(EpdGrey, TheCardShowsItsPatchesDarkerByNumberAndNumbered) {
  const EpdStreams card = epdStreams("grey-card", kOnePixel);
  ASSERT_EQ(card.exitCode, 0) << card.err;
  const support::GrayPicture glass = lastGlassPicture();
  // Two rows of six cells of 41 x 61; a patch from 18 to 37 across its cell,
  // 4 to 57 down; the number at 2 to 16.
  int previous = 256;
  for (int patch = 0; patch < 12; ++patch) {
    const int cellX = (patch % 6) * 41;
    const int cellY = (patch / 6) * 61;
    int lowest = 255, highest = 0, numberInk = 0;
    for (int y = cellY + 4; y < cellY + 57; ++y) {
      for (int x = cellX + 18; x < cellX + 37; ++x) {
        lowest = std::min<int>(lowest, glass.at(x, y));
        highest = std::max<int>(highest, glass.at(x, y));
      }
      for (int x = cellX + 2; x < cellX + 16; ++x) numberInk += glass.at(x, y) == 0;
    }
    EXPECT_EQ(lowest, highest) << "patch " << patch + 1;
    EXPECT_LT(lowest, previous - 4) << "patch " << patch + 1;
    EXPECT_GT(numberInk, 10) << "patch " << patch + 1;
    previous = lowest;
  }
  EXPECT_LT(previous, 20) << "the last patch is black";
  EXPECT_NE(card.out.find("  patch 12: 2000 ms\n"), std::string::npos) << card.out;
  EXPECT_NE(card.out.find("grey-card --use A,B,C"), std::string::npos);
}

TEST_F(EpdGrey, TheChoiceIsKeptAndShowGreyUsesItOnLaterRuns) {
  // Patches 1, 2 and 3 (80, 160 and 240 ms): the "black" band only a light grey.
  const EpdStreams kept = epdStreams("grey-card --use 1,2,3");
  ASSERT_EQ(kept.exitCode, 0) << kept.err;
  EXPECT_NE(kept.out.find("light grey 80 ms, dark grey 160 ms, black 240 ms, kept in " + folder_ +
                          "/state/epaper/"),
            std::string::npos)
      << kept.out;
  ASSERT_EQ(epd("show --grey " + bands(), kOnePixel).exitCode, 0);
  const support::GrayPicture glass = lastGlassPicture();
  EXPECT_GT(glass.at(240, 60), 128) << "the black band at 240 ms";
  // Chosen again, the usual levels come back.
  ASSERT_EQ(epd("grey-card --use 3,7,12").exitCode, 0);
  ASSERT_EQ(epd("show --grey " + bands(), kOnePixel).exitCode, 0);
  EXPECT_EQ(greyPictureProblem(lastGlassPicture(), 122), "");
}

TEST_F(EpdGrey, AChoiceThatIsNoThreePatchesIsRefused) {
  for (const char *choice : {"3,7", "7,3,12", "0,3,7", "3,7,13", "3,7,12,1", "a,b,c"}) {
    const EpdStreams refused = epdStreams(std::string("grey-card --use ") + choice);
    EXPECT_EQ(refused.exitCode, 2) << choice;
    EXPECT_NE(refused.err.find("--use takes three patch numbers of the card from 1 to 12"),
              std::string::npos)
        << refused.err;
  }
  EXPECT_EQ(epdStreams("grey-card --use 3,7,12 --panel 4.2").exitCode, 1);
  const EpdStreams fast = epdStreams("show --grey --refresh fast " + bands());
  EXPECT_EQ(fast.exitCode, 2);
  EXPECT_EQ(fast.err,
            "epd show: --grey shows with the grey mode's own refresh; --refresh fast goes without "
            "it\n");
}

}  // namespace
