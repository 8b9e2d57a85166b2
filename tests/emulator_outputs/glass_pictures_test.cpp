// The pictures of the glass: orientation, hidden columns, scale, numbering.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "glass_reading.h"
#include "output_test_support.h"
#include "panel_terms.h"
#include "png_file.h"

namespace tests {
namespace {

using namespace emulator;
using ::testing::HasSubstr;

// Feeds hand-made glass memory through the emulator's outputs and reads the resulting PNG files
// back, checking pixels, file names and stderr text. Each test paints single memory bits black on
// a white glass, records one or more refreshes on an Outputs object, lets that object go out of
// scope, and only then opens the pictures. In the landscape view, memory line L and column C land
// at x = 249 - L, y = C, and nearly all expected coordinates follow from that. Each test writes
// into a fresh folder, so numbering starts at 001 and no test sees another's files.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 255;

// A failed read is reported with the reader's error text but does not stop the test: ASSERT_TRUE
// cannot be used in a function that returns a value. Callers that index pixels therefore mostly
// assert the size first.
support::GrayPicture readPicture(const std::string &path) {
  support::GrayPicture picture;
  std::string error;
  EXPECT_TRUE(support::readGrayPng(path, picture, &error)) << error;
  return picture;
}

// The inner block destroys the Outputs before the file is read. Each call takes its own folder, so
// calls in a loop all find their picture under number 001.
support::GrayPicture pictureOfOneRefresh(const Glass &glass, int scale = 1) {
  const std::string folder = freshFolder();
  {
    Outputs outputs(settingsFor(folder, false, scale));
    outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 0, 2000000000, glass));
  }
  return readPicture(folder + "/glass-001-full.png");
}

// Both bounds are strict: dimmed white is 101 to 254 and dimmed black is 1 to 99. Undimmed black
// and white match neither helper, nor does a level of exactly 100.
bool isDimmedWhite(std::uint8_t level) { return level > kBlack + 100 && level < kWhite; }
bool isDimmedBlack(std::uint8_t level) { return level > kBlack && level < kBlack + 100; }

// The initialisations fill memory from line 249 down: line 249 holds a frame's
// first row, which is the left edge of the landscape glass.
TEST(GlassPictures, MemoryLinesRunRightToLeftAndColumnsTopToBottom) {
  Glass glass = whiteGlass();
  paintBlack(glass, 0, 0);
  paintBlack(glass, 249, 121);
  paintBlack(glass, 3, 10);
  // The bit order, written as the bytes the controller holds: line 7 byte 1 is
  // 0xFE, so only column 15 of line 7 is black.
  glass.sources[glassOffset(7, 1)] = 0xFE;

  const support::GrayPicture picture = pictureOfOneRefresh(glass);

  ASSERT_EQ(picture.width, kLandscapeWidth);
  ASSERT_EQ(picture.height, kLandscapeHeight);
  EXPECT_EQ(picture.at(249, 0), kBlack);
  EXPECT_EQ(picture.at(0, 121), kBlack);
  EXPECT_EQ(picture.at(246, 10), kBlack);
  EXPECT_EQ(picture.at(242, 15), kBlack);
  EXPECT_EQ(picture.at(242, 8), kWhite);
  // These two corners would be the black ones if the lines ran left to right.
  EXPECT_EQ(picture.at(0, 0), kWhite);
  EXPECT_EQ(picture.at(249, 121), kWhite);
  // Three painted pixels plus the one from 0xFE make four; a higher count would mean stray or
  // duplicated black elsewhere.
  int blackPixels = 0;
  for (std::uint8_t level : picture.pixels) blackPixels += level == kBlack;
  EXPECT_EQ(blackPixels, 4);
}

TEST(GlassPictures, ColumnsOffTheGlassAreDimmedNotDropped) {
  Glass glass = whiteGlass();
  // Column 125 lies past 121, the last visible column here, while 121 on the same line shows that
  // the dimming starts no earlier than it should.
  paintBlack(glass, 20, 125);
  paintBlack(glass, 20, 121);

  const support::GrayPicture picture = pictureOfOneRefresh(glass);

  EXPECT_EQ(picture.at(229, 121), kBlack);
  EXPECT_EQ(picture.at(228, 121), kWhite);
  EXPECT_TRUE(isDimmedBlack(picture.at(229, 125))) << int(picture.at(229, 125));
  EXPECT_TRUE(isDimmedWhite(picture.at(228, 125))) << int(picture.at(228, 125));
  // Dimming must keep black darker than white, so that hidden memory can still be read.
  EXPECT_LT(picture.at(229, 125), picture.at(228, 125));
}

TEST(GlassPictures, WhichRowsAreDimmedFollowsTheFirstVisibleColumn) {
  struct Case {
    int firstVisibleColumn;
    std::vector<int> hiddenRows;
  };
  // 122 of the 128 columns are visible, so each case hides six rows. Starting at 2, columns 2 to
  // 123 show, which leaves 0, 1 and 124 to 127.
  const Case cases[] = {
      {0, {122, 123, 124, 125, 126, 127}},
      {6, {0, 1, 2, 3, 4, 5}},
      {2, {0, 1, 124, 125, 126, 127}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("first visible column " + std::to_string(c.firstVisibleColumn));
    const support::GrayPicture picture = pictureOfOneRefresh(whiteGlass(c.firstVisibleColumn));
    std::vector<int> dimmedRows;
    for (int row = 0; row < picture.height; ++row) {
      if (isDimmedWhite(picture.at(100, row))) dimmedRows.push_back(row);
    }
    EXPECT_EQ(dimmedRows, c.hiddenRows);
  }
}

TEST(GlassPictures, ScaleMakesEachPanelPixelASquare) {
  Glass glass = whiteGlass();
  paintBlack(glass, 0, 0);
  paintBlack(glass, 249, 121);

  const support::GrayPicture picture = pictureOfOneRefresh(glass, 3);

  ASSERT_EQ(picture.width, 750);
  ASSERT_EQ(picture.height, 384);
  for (int dx = 0; dx < 3; ++dx) {
    for (int dy = 0; dy < 3; ++dy) {
      EXPECT_EQ(picture.at(747 + dx, dy), kBlack);
      EXPECT_EQ(picture.at(dx, 363 + dy), kBlack);
    }
  }
  // The pixels just outside the squares must be white, or the squares would be larger than 3 by 3.
  EXPECT_EQ(picture.at(746, 0), kWhite);
  EXPECT_EQ(picture.at(747, 3), kWhite);
  EXPECT_EQ(picture.at(3, 363), kWhite);
  EXPECT_EQ(picture.at(0, 362), kWhite);
}

TEST(GlassPictures, NumberedInOrderOfRefreshAndNamedOnStderr) {
  const std::string folder = freshFolder();
  Glass first = whiteGlass();
  paintBlack(first, 1, 1);
  Glass second = whiteGlass();
  paintBlack(second, 2, 2);

  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder));
    outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 1250000000, 3250000000, first));
    // The load-only refresh uses up number 2 without writing a picture, so the next picture is 003
    // and the numbers in file names match those on stderr.
    outputs.refreshed(refreshOf(RefreshKind::LoadOnly, 0x91, 4000000000, 4100000000, first));
    // 5.318 s is expected as t=5.31: the time is cut to two decimals, not rounded.
    outputs.refreshed(refreshOf(RefreshKind::Partial, 0xFF, 5318000000, 5718000000, second));
  }
  const std::string stderrText = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(stderrText, "epd-emulator: refresh 1 (full, t=1.25 s) -> " + folder +
                            "/glass-001-full.png\n"
                            "epd-emulator: refresh 2 (load-only, t=4.00 s): displays nothing, "
                            "no picture\n"
                            "epd-emulator: refresh 3 (partial, t=5.31 s) -> " +
                            folder + "/glass-003-partial.png\n");
  EXPECT_EQ(readPicture(folder + "/glass-001-full.png").at(248, 1), kBlack);
  EXPECT_EQ(readPicture(folder + "/glass-003-partial.png").at(247, 2), kBlack);
  EXPECT_EQ(readPicture(folder + "/glass-003-partial.png").at(248, 1), kWhite);
  EXPECT_FALSE(std::filesystem::exists(folder + "/glass-002-load-only.png"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/changes-002.png"));
}

// The changes picture of a refresh against the last one that displayed
// something: turned black, turned white, unchanged black and white, and the
// columns off the glass each read apart.
TEST(GlassPictures, ChangesShowWhatTurnedBlackAndWhatTurnedWhite) {
  const std::string folder = freshFolder();
  Glass before = whiteGlass();
  paintBlack(before, 10, 10);  // turns white
  paintBlack(before, 20, 20);  // stays black
  Glass after = whiteGlass();
  paintBlack(after, 20, 20);
  paintBlack(after, 30, 30);  // turns black
  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder));
    outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 0, 1, before));
    outputs.refreshed(refreshOf(RefreshKind::LoadOnly, 0xB1, 2, 3, whiteGlass()));
    outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 4, 5, after));
  }
  ::testing::internal::GetCapturedStderr();

  support::RgbPicture changes;
  ASSERT_TRUE(support::readRgbPng(folder + "/changes-003.png", changes));
  auto colour = [&](int line, int column) {
    const std::uint8_t *rgb = changes.at(249 - line, column);
    return std::vector<int>{rgb[0], rgb[1], rgb[2]};
  };
  const std::vector<int> turnedBlack = colour(30, 30), turnedWhite = colour(10, 10),
                         stayedBlack = colour(20, 20), stayedWhite = colour(40, 40),
                         offTheGlass = colour(40, 125);
  // Only the red and blue channels are compared, with a margin, so the exact shades may change
  // without breaking the test.
  EXPECT_GT(turnedBlack[0], turnedBlack[2] + 100) << "reddish";
  EXPECT_GT(turnedWhite[2], turnedWhite[0] + 100) << "bluish";
  EXPECT_EQ(stayedWhite, (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(stayedBlack[0], stayedBlack[2]) << "a grey";
  EXPECT_LT(stayedBlack[0], offTheGlass[0]);
  EXPECT_LT(offTheGlass[0], 255);
  // The first refresh is compared with the white glass of power-on.
  support::RgbPicture first;
  ASSERT_TRUE(support::readRgbPng(folder + "/changes-001.png", first));
  EXPECT_EQ(std::vector<int>(first.at(239, 10), first.at(239, 10) + 3), turnedBlack);
}

// Portrait: the landscape picture turned a quarter clockwise, so memory line
// 249 is the top row and memory column 0 the right edge.
TEST(GlassPictures, PortraitViewTurnsTheGlassAQuarterClockwise) {
  Glass glass = whiteGlass();
  paintBlack(glass, 249, 0);
  paintBlack(glass, 0, 121);
  paintBlack(glass, 200, 10);
  const std::string folder = freshFolder();
  Settings settings = settingsFor(folder);
  settings.view = View::Portrait;
  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settings);
    outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 0, 1, glass));
  }
  ::testing::internal::GetCapturedStderr();
  const support::GrayPicture picture = readPicture(folder + "/glass-001-full.png");
  ASSERT_EQ(picture.width, kMemoryColumns);
  ASSERT_EQ(picture.height, kLines);
  std::vector<std::pair<int, int>> black;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) == kBlack) black.emplace_back(x, y);
    }
  }
  EXPECT_EQ(black, (std::vector<std::pair<int, int>>{{127, 0}, {117, 49}, {6, 249}}));
  EXPECT_TRUE(isDimmedWhite(picture.at(0, 100)));  // memory column 127, off the glass
}

TEST(GlassPictures, ANewRunClearsTheEarlierRunsPicturesOnly) {
  const std::string folder = freshFolder();
  {
    Outputs earlier(settingsFor(folder));
    for (int i = 0; i < 3; ++i) earlier.refreshed(refreshOf(RefreshKind::Fast, 0xC7, 0, 1));
  }
  // The name contains a picture's name but does not start with it, so clearing must match whole
  // names to spare this file.
  const std::string keep = folder + "/notes-glass-009-full.png";
  std::filesystem::copy_file(folder + "/glass-001-fast.png", keep);

  ::testing::internal::CaptureStderr();
  {
    Outputs later(settingsFor(folder));
    // A full refresh after fast ones gives a different file name, so the missing
    // glass-001-fast.png shows real removal, not overwriting.
    later.refreshed(refreshOf(RefreshKind::Full, 0xF7, 0, 1));
  }
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("glass-001-full.png"));

  EXPECT_TRUE(std::filesystem::exists(folder + "/glass-001-full.png"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/glass-001-fast.png"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/glass-003-fast.png"));
  EXPECT_TRUE(std::filesystem::exists(keep));
}

}  // namespace
}  // namespace tests
