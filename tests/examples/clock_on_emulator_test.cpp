// The clock example on the emulated panel, on both kinds of panel: each
// update shows its minute, read back from the glass, at the start of that
// minute on the virtual clock; the cadence of full refreshes and deep sleep
// between updates keep the panel makers' advice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "clock.h"
#include "clock_layout.h"
#include "clock_time.h"
#include "console_capture.h"
#include "fonts.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "pictures.h"

namespace {

using namespace tests;
using emulator::panel;
using emulator::RefreshKind;
using emulator::RefreshRecord;
using emulator::SecondMemoryAfterRefresh;

constexpr std::uint64_t kNsPerSecond = 1000 * kMs;
constexpr std::uint64_t kSecondsPerMinute = 60;

// Landscape pixel (x, y) of a frame: row x, bit y.
bool frameWhite(const std::uint8_t *frame, unsigned x, unsigned y) {
  return isWhiteAt(frame, static_cast<int>(x), static_cast<int>(y));
}

// The glass shows landscape x from memory line 249 - x, as a full frame's row
// x lands there.
bool glassWhite(const RefreshRecord &refresh, unsigned x, unsigned y) {
  const unsigned line = kLastLine - x;
  return refresh.glass.sources[glassOffset(line, y / 8)] & (0x80 >> (y % 8));
}

// A 32 x 64 window picture: line k is the window's column 31 - k.
bool pictureWhite(const std::uint8_t *picture, unsigned column, unsigned row) {
  constexpr unsigned kLineBytes = CLOCK_DIGIT_HEIGHT / 8;
  const unsigned line = CLOCK_DIGIT_WIDTH - 1 - column;
  return picture[line * kLineBytes + row / 8] & (0x80 >> (row % 8));
}

bool windowShows(const RefreshRecord &refresh, unsigned window, const std::uint8_t *picture) {
  for (unsigned column = 0; column < CLOCK_DIGIT_WIDTH; ++column) {
    for (unsigned row = 0; row < CLOCK_DIGIT_HEIGHT; ++row) {
      if (glassWhite(refresh, CLOCK_WINDOW_LEFT(window) + column, CLOCK_DIGIT_TOP + row) !=
          pictureWhite(picture, column, row)) {
        return false;
      }
    }
  }
  return true;
}

// The large HH:MM as the five windows show it, '?' for a window that is no
// digit (or colon) whole.
std::string largeTime(const RefreshRecord &refresh) {
  std::string text;
  for (unsigned window = 0; window < CLOCK_WINDOWS; ++window) {
    char seen = '?';
    if (windowShows(refresh, window, gImage_numdot)) seen = ':';
    for (unsigned digit = 0; digit < 10 && seen == '?'; ++digit) {
      if (windowShows(refresh, window, Num + digit * CLOCK_DIGIT_BYTES)) seen = char('0' + digit);
    }
    text += seen;
  }
  return text;
}

// Whether the glass shows glyph c of font whole at (x, y) on white.
bool glyphAt(const RefreshRecord &refresh, const GuiFont &font, char c, unsigned x, unsigned y) {
  const unsigned rowBytes = (font.width + 7) / 8;
  const std::uint8_t *glyph = font.table + (c - ' ') * rowBytes * font.height;
  for (unsigned r = 0; r < font.height; ++r) {
    for (unsigned k = 0; k < font.width; ++k) {
      const bool ink = glyph[r * rowBytes + k / 8] & (0x80 >> (k % 8));
      if (glassWhite(refresh, x + k, y + r) == ink) return false;
    }
  }
  return true;
}

// A line of length characters of font centred in the numbers window at y.
std::string lineAt(const RefreshRecord &refresh, const GuiFont &font, unsigned y, unsigned length) {
  std::string text;
  const unsigned left = CLOCK_NUMBERS_LEFT + (CLOCK_NUMBERS_WIDTH - length * font.width) / 2;
  for (unsigned i = 0; i < length; ++i) {
    char seen = '?';
    for (char c : std::string("0123456789-")) {
      if (glyphAt(refresh, font, c, left + i * font.width, y)) seen = c;
    }
    text += seen;
  }
  return text;
}

// The date as the numbers window shows it, "YYYY MM-DD": two lines of Font16
// 4 pixels apart, centred in the window.
std::string date(const RefreshRecord &refresh) {
  constexpr unsigned kGap = 4;
  const unsigned top = CLOCK_NUMBERS_TOP + (CLOCK_NUMBERS_HEIGHT - 2 * Font16.height - kGap) / 2;
  return lineAt(refresh, Font16, top, 4) + " " +
         lineAt(refresh, Font16, top + Font16.height + kGap, 5);
}

std::string expectedLarge(const GuiTime &t) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u:%02u", unsigned{t.hour}, unsigned{t.minute});
  return text;
}

std::string expectedDate(const GuiTime &t) {
  char text[16];
  std::snprintf(text, sizeof text, "%04u %02u-%02u", unsigned{t.year}, unsigned{t.month},
                unsigned{t.day});
  return text;
}

// The makers' advice as a program run takes it, with deep sleep asked for
// within a second of each update.
emulator::Settings adviceSettings(SecondMemoryAfterRefresh secondMemory) {
  emulator::Settings settings;
  settings.care = emulator::Settings::fromEnvironment().care;
  settings.care.awakeSeconds = 1;
  settings.secondMemory = secondMemory;
  return settings;
}

// The refreshes that changed the glass, in order.
std::vector<RefreshRecord> runClock(const emulator::Settings &settings, GuiTime start,
                                    unsigned updates) {
  panel().powerOn(settings);
  consoleLinesOf([&] { Clock_Run(start, updates); });
  EXPECT_EQ(panel().state(), emulator::ControllerState::DeepSleep);
  std::vector<RefreshRecord> shown;
  for (const RefreshRecord &r : panel().refreshes()) {
    if (r.displayed) shown.push_back(r);
  }
  return shown;
}

class ClockOnEmulator : public testing::TestWithParam<SecondMemoryAfterRefresh> {};

// Across midnight and the new year, through a full refresh and past it.
TEST_P(ClockOnEmulator, EachUpdateShowsItsMinuteAtTheStartOfThatMinute) {
  constexpr GuiTime kStart = {2026, 12, 31, 23, 57, 30};
  constexpr unsigned kUpdates = CLOCK_PARTIALS_PER_FULL_REFRESH + 3;
  const std::vector<RefreshRecord> shown = runClock(adviceSettings(GetParam()), kStart, kUpdates);
  EXPECT_THAT(panel().warnings(), testing::IsEmpty());
  ASSERT_EQ(shown.size(), 1u + kUpdates);

  const std::uint64_t firstUpdateNs = (kSecondsPerMinute - kStart.second) * kNsPerSecond;
  GuiTime minute = kStart;
  minute.second = 0;
  for (unsigned update = 0; update <= kUpdates; ++update) {
    SCOPED_TRACE(testing::Message() << "update " << update);
    const RefreshRecord &refresh = shown[update];
    const GuiTime time = Clock_Later(minute, update * kSecondsPerMinute);
    EXPECT_EQ(largeTime(refresh), expectedLarge(time));
    EXPECT_EQ(date(refresh), expectedDate(time));
    // A full refresh at the start and after every so many partial ones.
    const bool full = update % (CLOCK_PARTIALS_PER_FULL_REFRESH + 1) == 0;
    EXPECT_EQ(refresh.kind, full ? RefreshKind::Full : RefreshKind::Partial);
    if (update > 0) {
      const std::uint64_t dueNs = firstUpdateNs + (update - 1) * kSecondsPerMinute * kNsPerSecond;
      EXPECT_GE(refresh.startNs, dueNs);
      EXPECT_LT(refresh.startNs, dueNs + kNsPerSecond);
    }
  }
}

// What the glass shows outside the clock's rectangle stays the base map's.
TEST_P(ClockOnEmulator, NothingOutsideTheClockChanges) {
  const std::vector<RefreshRecord> shown =
      runClock(adviceSettings(GetParam()), {2026, 12, 31, 23, 58, 0}, 3);
  ASSERT_EQ(shown.size(), 4u);
  for (const RefreshRecord &refresh : shown) {
    unsigned changed = 0;
    for (unsigned x = 0; x < kLandscapeWidth; ++x) {
      for (unsigned y = 0; y < kGlassRows; ++y) {
        const bool inClock = x >= CLOCK_FIRST_LEFT &&
                             x < CLOCK_NUMBERS_LEFT + CLOCK_NUMBERS_WIDTH && y >= CLOCK_DIGIT_TOP &&
                             y < CLOCK_DIGIT_TOP + CLOCK_DIGIT_HEIGHT;
        if (!inClock && glassWhite(refresh, x, y) != frameWhite(gImage_basemap, x, y)) ++changed;
      }
    }
    EXPECT_EQ(changed, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, ClockOnEmulator,
                         testing::Values(SecondMemoryAfterRefresh::TakesShownImage,
                                         SecondMemoryAfterRefresh::Untouched,
                                         SecondMemoryAfterRefresh::Swapped,
                                         SecondMemoryAfterRefresh::PingPongOption),
                         [](const testing::TestParamInfo<SecondMemoryAfterRefresh> &p) {
                           switch (p.param) {
                             case SecondMemoryAfterRefresh::Untouched:
                               return "SecondMemoryUntouched";
                             case SecondMemoryAfterRefresh::Swapped:
                               return "SecondMemorySwapped";
                             case SecondMemoryAfterRefresh::PingPongOption:
                               return "SecondMemoryPingPongOption";
                             case SecondMemoryAfterRefresh::TakesShownImage:
                               break;
                           }
                           return "SecondMemoryTakesShownImage";
                         });

// The clock writes whole frames before its first window, so whatever the
// memories held at power-on never reaches the glass.
TEST(ClockOnEmulatorPowerOn, ShowsTheSameGlassWhateverTheMemoriesHeldAtPowerOn) {
  constexpr GuiTime kStart = {2026, 12, 31, 23, 58, 0};
  const auto glasses = [&](emulator::PowerOnMemory memory) {
    emulator::Settings settings = adviceSettings(SecondMemoryAfterRefresh::TakesShownImage);
    settings.powerOnMemory = memory;
    std::vector<emulator::Frame> shown;
    for (const RefreshRecord &r : runClock(settings, kStart, 3))
      shown.push_back(glassFrame(r.glass));
    return shown;
  };
  const std::vector<emulator::Frame> onBlack = glasses(emulator::PowerOnMemory::Black);
  EXPECT_TRUE(glasses(emulator::PowerOnMemory::White) == onBlack);
  EXPECT_TRUE(glasses(emulator::PowerOnMemory::Noise) == onBlack);
}

// A full refresh that outlasts what was left of the start's minute: the first
// update follows it at once, with its minute, and the next is on time again.
TEST(ClockOnEmulatorTiming, AnUpdateDueDuringASlowRefreshComesRightAfterIt) {
  constexpr GuiTime kStart = {2026, 12, 31, 23, 58, 59};
  emulator::Settings settings = adviceSettings(SecondMemoryAfterRefresh::TakesShownImage);
  settings.fullRefreshMs = 9000;
  const std::vector<RefreshRecord> shown = runClock(settings, kStart, 2);
  ASSERT_EQ(shown.size(), 3u);
  ASSERT_GT(shown[0].endNs, (kSecondsPerMinute - kStart.second) * kNsPerSecond);
  EXPECT_GE(shown[1].startNs, shown[0].endNs);
  EXPECT_LT(shown[1].startNs, shown[0].endNs + kNsPerSecond);
  EXPECT_EQ(largeTime(shown[1]), "23:59");
  const std::uint64_t secondDueNs = (2 * kSecondsPerMinute - kStart.second) * kNsPerSecond;
  EXPECT_GE(shown[2].startNs, secondDueNs);
  EXPECT_LT(shown[2].startNs, secondDueNs + kNsPerSecond);
  EXPECT_EQ(largeTime(shown[2]), "00:00");
  EXPECT_EQ(date(shown[2]), "2027 01-01");
}

TEST(ClockTime, CarriesSecondsIntoTheDateAndReadsOnlyTimesTheDateShows) {
  struct Later {
    GuiTime from;
    unsigned long seconds;
    GuiTime to;
  };
  const Later later[] = {
      {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
      {{2100, 2, 28, 23, 0, 0}, 3600, {2100, 3, 1, 0, 0, 0}},
      {{9999, 12, 31, 23, 59, 0}, 60, {10000, 1, 1, 0, 0, 0}},
      {{2026, 12, 21, 12, 34, 56}, 86400UL * 60, {2027, 2, 19, 12, 34, 56}},
  };
  const auto fields = [](const GuiTime &t) {
    return std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second});
  };
  for (const Later &row : later) {
    EXPECT_EQ(fields(Clock_Later(row.from, row.seconds)), fields(row.to));
  }
  GuiTime parsed{};
  ASSERT_TRUE(Clock_Parse("2026-12-21T12:34:56", &parsed));
  EXPECT_EQ(fields(parsed), std::vector<int>({2026, 12, 21, 12, 34, 56}));
  for (const char *text : {"2026-02-30T00:00:00", "2026-12-21T24:00:00", "2026-12-21 12:34:56",
                           "2026-12-21T12:34:56Z", "-001-01-01T00:00:00", "0999-12-31T23:59:59",
                           "+026-12-21T12:34:56", "2026-12-21T 2:34:56", ""}) {
    EXPECT_FALSE(Clock_Parse(text, &parsed)) << text;
  }
}

}  // namespace
