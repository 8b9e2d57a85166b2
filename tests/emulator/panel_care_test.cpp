// The panel-care checks on runs of the real driver: each habit the panel
// makers warn against gives its one warning, and a careful run gives none.
#include "panel_care.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2in13_epd.h"
#include "panel_emulator.h"
#include "wiringPi.h"

namespace {

using emulator::panel;

// Plays short patterns of use through the real driver and compares the advice that comes back with
// the exact texts expected. Each habit powers the panel on with fixed limits, runs, is flushed,
// and only then are its warnings gathered. Another test counts how often the advice reaches the
// console. The last one leaves panel and driver out and feeds refresh records straight to the
// checker, so that it can sit one nanosecond short of a limit.
constexpr unsigned kMinute = 60 * 1000;

std::vector<std::string> careWarnings() {
  std::vector<std::string> found;
  for (const emulator::Warning &warning : panel().warnings()) {
    // A match at position 0 only, so warnings of other kinds are dropped and do not affect these
    // tests.
    if (warning.text.rfind("panel care: ", 0) == 0) found.push_back(warning.text);
  }
  return found;
}

// The initialisation is repeated each time because the runs call this after EPD_DeepSleep, and a
// sleeping controller takes no commands until a hardware reset.
void fullRefresh() {
  EPD_HW_Init();
  EPD_Update();
}

void partialRefresh() { EPD_Part_Update(); }

// The run is a plain function pointer, so its lambda may capture nothing. The warnings must match
// in number, order and wording; an empty list means the run has to stay without advice.
struct Habit {
  const char *name;
  void (*run)();
  std::vector<std::string> warnings;
};

class PanelCare : public ::testing::TestWithParam<Habit> {};

TEST_P(PanelCare, WarnsOfWhatTheMakersAdviseAgainst) {
  emulator::Settings settings;
  // In this order: 60 s awake after an update, 5 partial refreshes in a row, 180 s between full
  // refreshes.
  settings.care = {60, 5, 180};
  panel().powerOn(settings);
  EPD_GPIO_Init();
  GetParam().run();
  panel().flush();
  EXPECT_EQ(careWarnings(), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Habits, PanelCare,
    ::testing::Values(
        Habit{"careful",
              [] {
                fullRefresh();
                // Five is the limit itself; only a sixth in a row would be warned of.
                for (int i = 0; i < 5; ++i) partialRefresh();
                EPD_DeepSleep();
                // 180 s asleep on top of the refreshes' own time puts the next full refresh beyond
                // the advised gap.
                delay(3 * kMinute);
                fullRefresh();
                EPD_DeepSleep();
                delay(10 * kMinute);
              },
              {}},
        Habit{"left awake",
              [] {
                fullRefresh();
                // One millisecond past the 60 s allowed.
                delay(kMinute + 1);
              },
              {"panel care: awake for more than 60 s after an update without deep sleep; the "
               "panel makers advise deep sleep (or power off) once an update is done"}},
        Habit{"partials without end",
              [] {
                fullRefresh();
                // Four partial refreshes go past the limit, yet the run gives one warning, not
                // four.
                for (int i = 0; i < 9; ++i) partialRefresh();
                EPD_DeepSleep();
              },
              {"panel care: more than 5 partial refreshes in a row without a full refresh; "
               "ghosts build up until one"}},
        Habit{"full refreshes too close",
              [] {
                fullRefresh();
                EPD_DeepSleep();
                // The gap counts from start to start: 3.5 s of refresh and 5 s of delay make the
                // 8.5 s in the text.
                delay(5000);
                fullRefresh();
                EPD_DeepSleep();
              },
              {"panel care: full-screen refresh 8.5 s after the one before; the panel makers "
               "advise at least 180 s between them"}}),
    [](const ::testing::TestParamInfo<Habit> &habit) {
      std::string name = habit.param.name;
      for (char &c : name) {
        // GoogleTest takes only letters, digits and underscores in these names, so "left awake"
        // becomes "left_awake".
        if (c == ' ') c = '_';
      }
      return name;
    });

// The demo refreshes every few seconds: the advice is said once on the console,
// while the log keeps each time it was not followed.
TEST(PanelCareOnTheConsole, EachKindOfAdviceIsSaidOnce) {
  emulator::Settings settings;
  settings.care = {60, 5, 180};
  settings.echoWarnings = true;
  ::testing::internal::CaptureStderr();
  panel().powerOn(settings);
  EPD_GPIO_Init();
  for (int i = 0; i < 3; ++i) {
    fullRefresh();
    EPD_DeepSleep();
  }
  panel().flush();
  const std::string console = ::testing::internal::GetCapturedStderr();

  // Of three full refreshes the second and third come too soon, which makes two warnings.
  EXPECT_EQ(careWarnings().size(), 2u);
  std::size_t said = 0;
  for (std::size_t at = console.find("panel care: full-screen refresh"); at != std::string::npos;
       at = console.find("panel care: full-screen refresh", at + 1)) {
    ++said;
  }
  EXPECT_EQ(said, 1u) << console;
  EXPECT_NE(console.find("(said once here; the protocol log lists every one)"), std::string::npos);
}

// The checks at their edges, fed refreshes at chosen times: a full refresh
// starts the count of partial refreshes again, and full refreshes exactly the
// advised gap apart are far enough.
TEST(PanelCareEdges, AFullRefreshRestartsThePartialCountAndTheAdvisedGapIsEnough) {
  constexpr std::uint64_t kSecond = 1'000'000'000;
  emulator::PanelCare care;
  care.start({0, 5, 180});
  std::vector<emulator::WarningEvent> warnings;
  // Each made-up refresh lasts 1 ns, so start and end times differ just enough to show which of
  // them the gap is measured from.
  const auto refresh = [&](emulator::RefreshKind kind, std::uint64_t startNs) {
    emulator::RefreshRecord record{kind, 0, startNs, startNs + 1, {}, "", true, {}, {}};
    for (const emulator::WarningEvent &w : care.refreshed(record)) warnings.push_back(w);
  };
  const auto fivePartials = [&](std::uint64_t fromNs) {
    for (std::uint64_t i = 1; i <= 5; ++i) refresh(emulator::RefreshKind::Partial, fromNs + i);
  };

  refresh(emulator::RefreshKind::Full, 0);
  fivePartials(kSecond);
  // Exactly 180 s after the first one's start. It also parts the two groups of five, which would
  // otherwise make ten in a row.
  refresh(emulator::RefreshKind::Full, 180 * kSecond);
  fivePartials(181 * kSecond);
  EXPECT_TRUE(warnings.empty());

  // 1 ns short of 180 s after the last full refresh. A fast refresh is held to the same gap as a
  // full one.
  refresh(emulator::RefreshKind::Fast, 360 * kSecond - 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, emulator::WarningKind::FullTooSoon);
}

}  // namespace
