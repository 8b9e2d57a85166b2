// epd text in a box, wrapped and aligned, and epd clean's paced black and
// white refreshes, on the emulated glass.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "epd_run.h"
#include "epd_text.h"
#include "output_names.h"
#include "panel_terms.h"
#include "png_file.h"
#include "text_files.h"

namespace {

using namespace tests;

using EpdTextBox = EpdRun;
using EpdClean = EpdRun;

constexpr int kBoxX = 20;
constexpr int kBoxY = 8;
constexpr int kBoxWidth = 90;
constexpr int kFontRows = 16;

// Wrapped at the spaces that fit 90 pixels of the 16-row font (11 pixels a
// letter), a \n typed as two characters breaking the line too, each line put
// where a one-line text at that place would be.
TEST_F(EpdTextBox, LinesWrapAtSpacesAndLieWhereTheirAlignmentPutsThem) {
  const std::vector<std::string> lines = {"one two", "three", "four"};
  struct Case {
    const char *align;
    int indentOfSpare;  // in halves of the spare width
  } cases[] = {{"left", 0}, {"centre", 1}, {"center", 1}, {"right", 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.align);
    ASSERT_EQ(epd("clear").exitCode, 0);
    const CommandResult boxed =
        epd("text 'one two three\\nfour' --font 16 --box 90,48 --at 20,8 --align " +
            std::string(c.align));
    ASSERT_EQ(boxed.exitCode, 0) << boxed.output;
    const support::GrayPicture inBox = landscapeGlass();

    ASSERT_EQ(epd("clear").exitCode, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int spare =
          kBoxWidth - static_cast<int>(Gui_Text_Width(lines[i].c_str(), &Font16_Utf8));
      const int x = kBoxX + spare * c.indentOfSpare / 2;
      const int y = kBoxY + kFontRows * static_cast<int>(i);
      ASSERT_EQ(epd("text '" + lines[i] + "' --font 16 --at " + std::to_string(x) + "," +
                    std::to_string(y))
                    .exitCode,
                0);
    }
    EXPECT_EQ(inBox.pixels, landscapeGlass().pixels);
  }
}

// The box is the window: what the glass showed there before is gone.
TEST_F(EpdTextBox, TheWholeBoxIsWritten) {
  ASSERT_EQ(epd("clear").exitCode, 0);
  ASSERT_EQ(epd("text 'WWWWWWWW' --font 16 --at 20,56").exitCode, 0);
  ASSERT_EQ(epd("text 'hi' --font 16 --box 90,64 --at 20,8").exitCode, 0);
  EXPECT_EQ(whiteShare(landscapeGlass(), kBoxX, 56, kBoxWidth, kFontRows), 1.0);
}

// The full refreshes' start times in the run's protocol log, in seconds.
std::vector<double> fullRefreshStarts(const std::string &log) {
  static const std::regex start(R"(\[ *([0-9.]+) s\] 0x22 display update control 2: F7)");
  std::vector<double> starts;
  for (std::sregex_iterator m(log.begin(), log.end(), start), end; m != end; ++m) {
    starts.push_back(std::stod((*m)[1]));
  }
  return starts;
}

// Black, white, black, white, each a full refresh at least the advised three
// minutes after the one before (on the emulator's virtual clock, so the wait
// costs the test nothing), and no panel-care warning; a white glass after,
// that partial updates may follow.
TEST_F(EpdClean, CyclesBlackAndWhiteFullRefreshesThreeMinutesApart) {
  picture("lying.png", kLandscapeWidth, kGlassRows);
  ASSERT_EQ(epd("show lying.png").exitCode, 0);
  const EpdStreams run = epdStreams("clean --cycles 2");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("WARNING"), std::string::npos) << run.err;

  const std::string log = fileText(output_ + "/" + emulator::names::kProtocolLog);
  EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
  const std::vector<double> starts = fullRefreshStarts(log);
  ASSERT_EQ(starts.size(), 4u) << log;
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 180.0) << "refresh " << i + 1;
  }
  for (int refresh = 1; refresh <= 4; ++refresh) {
    SCOPED_TRACE(refresh);
    support::GrayPicture glass;
    ASSERT_TRUE(
        support::readGrayPng(output_ + "/glass-00" + std::to_string(refresh) + "-full.png", glass));
    const double expected = refresh % 2 == 1 ? 0.0 : 1.0;
    EXPECT_EQ(whiteShare(glass, 0, 0, glass.width, glass.height * kGlassRows / kLandscapeHeight),
              expected);
  }
  EXPECT_EQ(whiteShare(landscapeGlass(), 0, 0, kLandscapeWidth, kGlassRows), 1.0);
  EXPECT_EQ(epd("text hi --at 8,8").exitCode, 0);
}

// A clean runs its minutes on the emulator's clock in no time; the next run
// into the folder goes on from where that clock ended, so a full refresh
// right after the clean's last is too soon by its real gap, and the record's
// last full refresh lies in the past.
TEST_F(EpdClean, ARunAfterALongOneGoesOnFromWhereItsClockEnded) {
  picture("lying.png", kLandscapeWidth, kGlassRows);
  ASSERT_EQ(epd("clean").exitCode, 0);
  const EpdStreams shown = epdStreams("show lying.png");
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  static const std::regex kGap(R"(full-screen refresh ([0-9.]+) s after the one before)");
  std::smatch gap;
  ASSERT_TRUE(std::regex_search(shown.err, gap, kGap)) << shown.err;
  EXPECT_LT(std::stod(gap[1]), 180.0) << shown.err;

  const EpdStreams status = epdStreams("status");
  static const std::regex kAgo(R"(last full refresh: .*, (-?[0-9]+) s ago)");
  std::smatch ago;
  ASSERT_TRUE(std::regex_search(status.out, ago, kAgo)) << status.out;
  EXPECT_GE(std::stoi(ago[1]), 0) << status.out;
}

}  // namespace
