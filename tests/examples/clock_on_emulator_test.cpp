// The clock example on the emulated panel, on both kinds of panel: after each
// tick the whole glass is what a full frame of the base map with that tick's
// digits and numbers shows, so the digits are in their place, nothing outside
// the windows changes and no stale pixel is left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "2in13_epd.h"
#include "clock.h"
#include "clock_face.h"
#include "clock_layout.h"
#include "clock_time.h"
#include "console_capture.h"
#include "epd_gui.h"
#include "panel_emulator.h"
#include "pictures.h"

namespace {

using namespace epd_test;
using epdemu::panel;
using epdemu::RefreshKind;
using epdemu::RefreshRecord;
using epdemu::SecondMemoryAfterRefresh;
using Frame = std::array<std::uint8_t, EPD_FRAME_BYTES>;

// Across a minute, an hour, a day and a year: every digit window changes, and
// segments turn black and white again.
constexpr GuiTime kStart = {2026, 12, 31, 23, 59, 54};
constexpr unsigned kTicks = 12;

bool bit(const std::uint8_t *picture, unsigned line, unsigned pixel) {
  constexpr unsigned kLineBytes = CLOCK_DIGIT_HEIGHT / 8;
  return picture[line * kLineBytes + pixel / 8] & (0x80 >> (pixel % 8));
}

// The base map with the tick's digits drawn pixel by pixel where the layout
// puts them (a window's line k is landscape column width - 1 - k), and the
// numbers window as drawn for the tick shown there, if any.
Frame expectedFace(const GuiTime &digits, std::optional<GuiTime> numbers) {
  Frame frame;
  Image_Init(frame.data(), 128, 250, EPD_ROTATE_90, EPD_WHITE);
  Gui_DrawBitMap(gImage_basemap);
  if (numbers) Clock_DrawNumbers(&*numbers);
  const std::uint8_t *pictures[CLOCK_WINDOWS];
  Clock_DigitPictures(&digits, pictures);
  for (unsigned i = 0; i < CLOCK_WINDOWS; ++i) {
    for (unsigned column = 0; column < CLOCK_DIGIT_WIDTH; ++column) {
      for (unsigned row = 0; row < CLOCK_DIGIT_HEIGHT; ++row) {
        const bool white = bit(pictures[i], CLOCK_DIGIT_WIDTH - 1 - column, row);
        Gui_SetPixel(CLOCK_WINDOW_LEFT(i) + column, CLOCK_DIGIT_TOP + row,
                     white ? EPD_WHITE : EPD_BLACK);
      }
    }
  }
  return frame;
}

epdemu::Frame glassOfFullFrame(const std::uint8_t *frame) {
  panel().powerOn({});
  consoleLinesOf([&] {
    EPD_GPIO_Init();
    EPD_HW_Init();
    EPD_Display(frame);
  });
  return panel().glass().pixels;
}

// The refreshes that changed the glass, in order.
std::vector<RefreshRecord> runClock(SecondMemoryAfterRefresh secondMemory) {
  epdemu::Settings settings;
  settings.secondMemory = secondMemory;
  panel().powerOn(settings);
  consoleLinesOf([] { Clock_Run(kStart, kTicks); });
  EXPECT_EQ(panel().state(), epdemu::ControllerState::DeepSleep);
  EXPECT_THAT(panel().warnings(), testing::IsEmpty());
  std::vector<RefreshRecord> shown;
  for (const RefreshRecord &r : panel().refreshes()) {
    if (r.kind != RefreshKind::LoadOnly) shown.push_back(r);
  }
  return shown;
}

class ClockOnEmulator : public testing::TestWithParam<SecondMemoryAfterRefresh> {};

TEST_P(ClockOnEmulator, EveryTickShowsItsTimeAndTheLastFullRefreshTheCleanFace) {
  const std::vector<RefreshRecord> shown = runClock(GetParam());
  ASSERT_GE(shown.size(), 3u + 2 * kTicks);

  EXPECT_EQ(shown[0].kind, RefreshKind::Fast);
  EXPECT_TRUE(shown[0].glass.pixels == glassOfFullFrame(gImage_0));
  EXPECT_EQ(shown[1].kind, RefreshKind::Fast);
  EXPECT_TRUE(shown[1].glass.pixels == glassOfFullFrame(gImage_1));
  EXPECT_EQ(shown[2].kind, RefreshKind::Full);
  EXPECT_TRUE(shown[2].glass.pixels == glassOfFullFrame(gImage_basemap));

  std::size_t next = 3;
  std::optional<GuiTime> numbersShown;
  unsigned partialsInARow = 0;
  for (unsigned tick = 0; tick < kTicks; ++tick) {
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    const GuiTime time = Clock_Later(kStart, tick);
    ASSERT_LT(next + 1, shown.size());
    const RefreshRecord &digits = shown[next++];
    const RefreshRecord &numbers = shown[next++];
    EXPECT_EQ(digits.kind, RefreshKind::Partial);
    EXPECT_EQ(numbers.kind, RefreshKind::Partial);
    EXPECT_TRUE(digits.glass.pixels == glassOfFullFrame(expectedFace(time, numbersShown).data()));
    numbersShown = time;
    const epdemu::Frame face = glassOfFullFrame(expectedFace(time, numbersShown).data());
    EXPECT_TRUE(numbers.glass.pixels == face);
    partialsInARow += 2;
    if (next < shown.size() && shown[next].kind == RefreshKind::Full) {
      EXPECT_TRUE(shown[next++].glass.pixels == face);
      partialsInARow = 0;
    }
    EXPECT_LE(partialsInARow, unsigned{CLOCK_PARTIAL_UPDATES_PER_FULL_REFRESH});
  }
  // The run ends on a full refresh, then deep sleep (checked in runClock).
  EXPECT_EQ(next, shown.size());
  EXPECT_EQ(shown.back().kind, RefreshKind::Full);
}

INSTANTIATE_TEST_SUITE_P(BothPanels, ClockOnEmulator,
                         testing::Values(SecondMemoryAfterRefresh::TakesShownImage,
                                         SecondMemoryAfterRefresh::Untouched),
                         [](const testing::TestParamInfo<SecondMemoryAfterRefresh> &p) {
                           return p.param == SecondMemoryAfterRefresh::Untouched
                                      ? "SecondMemoryUntouched"
                                      : "SecondMemoryTakesShownImage";
                         });

TEST(ClockTime, CarriesSecondsIntoTheDateAndReadsOnlyRealTimes) {
  const GuiTime later = Clock_Later({2024, 2, 28, 23, 59, 59}, 1);
  EXPECT_EQ(std::vector<int>(
                {later.year, later.month, later.day, later.hour, later.minute, later.second}),
            std::vector<int>({2024, 2, 29, 0, 0, 0}));
  GuiTime parsed{};
  EXPECT_TRUE(Clock_Parse("2026-12-21T12:34:56", &parsed));
  EXPECT_EQ(std::vector<int>(
                {parsed.year, parsed.month, parsed.day, parsed.hour, parsed.minute, parsed.second}),
            std::vector<int>({2026, 12, 21, 12, 34, 56}));
  for (const char *text : {"2026-02-30T00:00:00", "2026-12-21T24:00:00", "2026-12-21 12:34:56",
                           "2026-12-21T12:34:56Z", ""}) {
    EXPECT_FALSE(Clock_Parse(text, &parsed)) << text;
  }
}

}  // namespace
