// The first glass column anywhere the controller's 176 sources allow: a frame
// written as another driver would, over whole 22-byte lines, shows on the
// glass and in its picture from the first glass column on, with the rest of
// the pictured bytes' columns drawn as hidden.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "glass_reading.h"
#include "glass_render.h"
#include "panel_driving.h"
#include "panel_emulator.h"
#include "png_file.h"
#include "text_files.h"

namespace {

using namespace tests;
using emulator::panel;
using ::testing::HasSubstr;

constexpr int kSourceColumns = 176;
// The X window counts in bytes of eight columns, so its end for 176 columns is 21.
constexpr int kLastGlassByte = kGlassLineBytes - 1;
constexpr std::uint8_t kDataEntry = 0x11;
constexpr std::uint8_t kXIncreasingThenY = 0x03;
constexpr std::uint8_t kXWindow = 0x44;
constexpr std::uint8_t kYWindow = 0x45;
constexpr std::uint8_t kXCounter = 0x4E;
constexpr std::uint8_t kYCounter = 0x4F;
constexpr std::uint8_t kUpdateControl1 = 0x21;
constexpr std::uint8_t kSourcesS8ToS167 = 0x80;
constexpr std::uint8_t kWriteShown = 0x24;
constexpr std::uint8_t kFullRefresh = 0xF7;

// Lines 0 to 249 of 22 bytes, white but for two black columns on every line.
void writeSourceLinesWithBlack(int firstBlack, int secondBlack) {
  std::vector<std::uint8_t> lines(static_cast<std::size_t>(kGlassLineBytes) * kLines, kWhite);
  for (int line = 0; line < kLines; ++line) {
    for (int column : {firstBlack, secondBlack}) {
      // The highest bit is the leftmost column: column 54 is bit 0x02 of byte 6, and clearing it
      // makes the column black while its seven neighbours stay white.
      lines[glassOffset(line, column / 8)] &= static_cast<std::uint8_t>(~(0x80 >> (column % 8)));
    }
  }
  command(kDataEntry, {kXIncreasingThenY});
  command(kXWindow, {0x00, kLastGlassByte});
  command(kYWindow, {0x00, 0x00, kLastLine, 0x00});
  command(kXCounter, {0x00});
  command(kYCounter, {0x00, 0x00});
  command(kWriteShown);
  dataBytes(lines);
}

bool glassWhiteAt(int line, int column) {
  return (glassByte(line, column / 8) & (0x80 >> (column % 8))) != 0;
}

// mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable array
// and not a pointer to a literal.
std::string scratchFolder() {
  char pattern[] = "/tmp/epd-first-column-XXXXXX";
  EXPECT_NE(mkdtemp(pattern), nullptr);
  return pattern;
}

// The picture is made of whole bytes, so picturedFrom is firstOnGlass rounded down to a multiple
// of 8, and picturedRows reaches to the end of the byte that holds the last of the 122 columns.
// From 7 the last is 128, in byte 16: 17 bytes, 136 rows. From 54 it is 175: bytes 6 to 21, 128
// rows from column 48.
struct Case {
  const char *name;
  int firstColumnSetting;
  bool sourcesS8ToS167;
  int firstOnGlass;
  int picturedFrom;  // the memory column of the landscape picture's first row
  int picturedRows;
  const char *hiddenRows;       // as the page names them
  const char *windowOnPicture;  // the whole-memory write, as the page places it
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of as raw bytes.
void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

class FirstColumn : public ::testing::TestWithParam<Case> {};

TEST_P(FirstColumn, TheGlassAndItsPictureShowTheColumnsFromTheFirstOn) {
  const Case &c = GetParam();
  const std::string folder = scratchFolder();
  emulator::Settings settings;
  settings.outputDir = folder;
  settings.firstVisibleColumnAllSources = c.firstColumnSetting;
  powerOnAndSetUp(settings);
  waitWhileBusy();
  // Has to come before the activation below, which shows the frame under this source choice.
  if (c.sourcesS8ToS167) command(kUpdateControl1, {0x00, kSourcesS8ToS167});
  const int lastOnGlass = c.firstOnGlass + kColumnsOnGlass - 1;
  writeSourceLinesWithBlack(c.firstOnGlass, lastOnGlass);
  activate(kFullRefresh);
  panel().flush();

  EXPECT_EQ(panel().glass().firstVisibleColumn, c.firstOnGlass);
  // Black on both edge columns and white just inside them pins the position: a glass shifted by a
  // single column fails on either side.
  for (int line : {0, kLastLine}) {
    EXPECT_FALSE(glassWhiteAt(line, c.firstOnGlass));
    EXPECT_TRUE(glassWhiteAt(line, c.firstOnGlass + 1));
    EXPECT_TRUE(glassWhiteAt(line, lastOnGlass - 1));
    EXPECT_FALSE(glassWhiteAt(line, lastOnGlass));
    // From 54 the last glass column is 175, the last source, and a column 176 would lie past the
    // end of the line.
    if (lastOnGlass + 1 < kSourceColumns) {
      EXPECT_TRUE(glassWhiteAt(line, lastOnGlass + 1));
    }
  }

  support::GrayPicture picture;
  std::string error;
  ASSERT_TRUE(support::readGrayPng(folder + "/glass-001-full.png", picture, &error)) << error;
  // These sizes are asserted, not just expected, because the loop below reads pixels by them. The
  // picture is landscape: panel lines run along its width and columns down its height.
  ASSERT_EQ(picture.width, kLines);
  ASSERT_EQ(picture.height, c.picturedRows);
  std::vector<int> blackRows;
  std::vector<int> hiddenRows;
  for (int row = 0; row < picture.height; ++row) {
    // One pixel a row is enough, as every line was written with the same two black columns.
    const std::uint8_t level = picture.at(0, row);
    if (level == kBlack) blackRows.push_back(row);
    if (level == emulator::kHiddenWhite) hiddenRows.push_back(row);
  }
  // Comparing the whole list also rules out black anywhere else. From 54 the rows are 54 - 48 = 6
  // and 175 - 48 = 127.
  EXPECT_EQ(blackRows,
            (std::vector<int>{c.firstOnGlass - c.picturedFrom, lastOnGlass - c.picturedFrom}));
  // From 7 this is 136 - 122 = 14 hidden rows, seven above the glass and seven below.
  EXPECT_EQ(hiddenRows.size(), static_cast<std::size_t>(c.picturedRows - kColumnsOnGlass));

  const std::string page = fileText(folder + "/index.html");
  EXPECT_THAT(page, HasSubstr(std::string("Off the glass (grey): ") + c.hiddenRows + "."));
  EXPECT_THAT(page, HasSubstr(c.windowOnPicture));
  std::system(("rm -rf '" + folder + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Glass, FirstColumn,
    ::testing::Values(
        Case{"From0", 0, false, 0, 0, 128, "rows 122&ndash;127", "= landscape x 0-249, y 0-127"},
        Case{"From6", 6, false, 6, 0, 128, "rows 0&ndash;5", "= landscape x 0-249, y 0-127"},
        Case{"From7Spans17Bytes", 7, false, 7, 0, 136, "rows 0&ndash;6 and rows 129&ndash;135",
             "= landscape x 0-249, y 0-135"},
        Case{"From8", 8, false, 8, 8, 128, "rows 122&ndash;127", "= landscape x 0-249, y 0-127"},
        Case{"From54EndsOnTheLastSource", 54, false, 54, 48, 128, "rows 0&ndash;5",
             "= landscape x 0-249, y 0-127"},
        Case{"S8ToS167StartsAt0WhateverTheSetting", 54, true, 0, 0, 128, "rows 122&ndash;127",
             "= landscape x 0-249, y 0-127"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(FirstColumnSetting, TakesEveryColumnFromWhichTheGlassEndsOnASource) {
  // The two ends of the range: 0, and 176 - 122 = 54, from which the glass ends on source 175.
  for (const int column : {0, kSourceColumns - kColumnsOnGlass}) {
    setenv("EPD_EMU_FIRST_COLUMN", std::to_string(column).c_str(), 1);
    EXPECT_EQ(emulator::Settings::fromEnvironment().firstVisibleColumnAllSources, column);
  }
  // The environment belongs to the whole process, so a value left here would reach later tests
  // that read their settings from it.
  unsetenv("EPD_EMU_FIRST_COLUMN");
}

}  // namespace
