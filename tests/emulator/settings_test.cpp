// The settings a program run takes from EPD_EMU_* environment variables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulator_types.h"
#include "panel_rows.h"

namespace {

using emulator::Faults;
using emulator::Pacing;
using emulator::SecondMemoryAfterRefresh;
using emulator::Settings;

// In the order the emulator names them.
const std::vector<const char *> kVariables = {"EPD_EMU_MODEL",
                                              "EPD_EMU_OUTPUT",
                                              "EPD_EMU_PACING",
                                              "EPD_EMU_LINK",
                                              "EPD_EMU_TRACE",
                                              "EPD_EMU_SCALE",
                                              "EPD_EMU_FULL_MS",
                                              "EPD_EMU_FAST_MS",
                                              "EPD_EMU_PARTIAL_MS",
                                              "EPD_EMU_LOAD_MS",
                                              "EPD_EMU_POWER_ON_MS",
                                              "EPD_EMU_POWER_OFF_MS",
                                              "EPD_EMU_FRAME_HZ_SLOWEST",
                                              "EPD_EMU_FRAME_HZ_FASTEST",
                                              "EPD_EMU_GLASS_TAU_MS",
                                              "EPD_EMU_SOFTWARE_RESET_MS",
                                              "EPD_EMU_HARDWARE_RESET_MS",
                                              "EPD_EMU_FIRST_COLUMN",
                                              "EPD_EMU_SECOND_MEMORY",
                                              "EPD_EMU_POWER_ON_MEMORY",
                                              "EPD_EMU_FAULT",
                                              "EPD_EMU_VIEW",
                                              "EPD_EMU_CARE_AWAKE_S",
                                              "EPD_EMU_CARE_PARTIALS",
                                              "EPD_EMU_CARE_FULL_GAP_S",
                                              "EPD_EMU_SLEEP_UA",
                                              "EPD_EMU_IDLE_UA",
                                              "EPD_EMU_CLOCK_UA",
                                              "EPD_EMU_ANALOG_UA",
                                              "EPD_EMU_DRIVE_UA",
                                              "EPD_EMU_BATTERY_MAH",
                                              "EPD_EMU_PANEL",
                                              "EPD_EMU_BOOT",
                                              "EPD_EMU_CLOCK_START"};

// Environment variables belong to the whole process, so the fixture clears them on both sides of a
// test: before, to drop what the shell passed in, and after, so that one test's values don't reach
// the next. Only names in kVariables are cleared; a test that sets another name has to unset it
// itself.
class Environment : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  // Static, so that the captureless lambda in the BadSetting test can call it without an object.
  // Unsetting a name that isn't set is not an error, so it can run at any point.
  static void clear() {
    for (const char *name : kVariables) unsetenv(name);
  }
};

TEST_F(Environment, UnsetMeansAProgramRunWatchedByAPerson) {
  const Settings s = Settings::fromEnvironment();
  EXPECT_EQ(s.outputDir, "emulator-output");
  EXPECT_EQ(s.pacing, Pacing::RealTime);
  EXPECT_EQ(s.link, emulator::Link::KernelChipSelect);
  EXPECT_FALSE(s.trace);
  EXPECT_EQ(s.scale, 3);
  // With no model named the panel is the 2.13, and these times are its own; the 2.66 brings 4086
  // for the full refresh instead of 3500.
  EXPECT_EQ(s.fullRefreshMs, 3500u);
  EXPECT_EQ(s.fastRefreshMs, 1617u);
  EXPECT_EQ(s.partialRefreshMs, 690u);
  EXPECT_EQ(s.powerOnMs, 95u);
  EXPECT_EQ(s.powerOffMs, 140u);
  EXPECT_EQ(s.softwareResetMs, 10u);
  EXPECT_EQ(s.hardwareResetMs, 10u);
  EXPECT_EQ(s.secondMemory, SecondMemoryAfterRefresh::TakesShownImage);
  EXPECT_EQ(s.powerOnMemory, emulator::PowerOnMemory::Noise);
  EXPECT_EQ(s.view, emulator::View::Landscape);
  // The panel makers' advice.
  EXPECT_EQ(s.care.awakeSeconds, 60u);
  EXPECT_EQ(s.care.partialsInARow, 5u);
  EXPECT_EQ(s.care.fullGapSeconds, 180u);
  EXPECT_FALSE(s.keepRecords);
  EXPECT_TRUE(s.panelFromLastRun);
  // Faults come from a separate call, not from Settings. The conditions are joined with ||, so a
  // single fault switched on fails the check, and a slowdown of 1 is the figure when no slow
  // refresh is asked for.
  const Faults f = Faults::fromEnvironment();
  EXPECT_FALSE(f.setupFails || f.noPanel || f.busyStuckHigh);
  EXPECT_EQ(f.refreshSlowdown, 1u);
}

// The numbers are all different from one another, so a variable stored in the wrong field shows up
// as a mismatch: 14 belongs to power on and 15 to power off, and swapping them fails both lines.
// Keep a new number distinct too.
TEST_F(Environment, EveryVariableIsRead) {
  setenv("EPD_EMU_OUTPUT", "/tmp/out", 1);
  setenv("EPD_EMU_PACING", "instant", 1);
  setenv("EPD_EMU_LINK", "gpio-cs", 1);
  setenv("EPD_EMU_TRACE", "1", 1);
  setenv("EPD_EMU_SCALE", "5", 1);
  setenv("EPD_EMU_FULL_MS", "10", 1);
  setenv("EPD_EMU_FAST_MS", "11", 1);
  setenv("EPD_EMU_PARTIAL_MS", "12", 1);
  setenv("EPD_EMU_LOAD_MS", "13", 1);
  setenv("EPD_EMU_POWER_ON_MS", "14", 1);
  setenv("EPD_EMU_POWER_OFF_MS", "15", 1);
  setenv("EPD_EMU_SOFTWARE_RESET_MS", "16", 1);
  setenv("EPD_EMU_HARDWARE_RESET_MS", "17", 1);
  setenv("EPD_EMU_POWER_ON_MEMORY", "white", 1);
  // Has to lie in the panel's range, which for the default 2.13 runs from 0 to 54; a value past it
  // would be replaced by 0.
  setenv("EPD_EMU_FIRST_COLUMN", "6", 1);
  setenv("EPD_EMU_SECOND_MEMORY", "ping-pong", 1);
  setenv("EPD_EMU_VIEW", "portrait", 1);
  setenv("EPD_EMU_CARE_AWAKE_S", "7", 1);
  // Zero is a legal count here and differs from the default of 5, which shows that a given 0 is
  // kept and not mistaken for a variable left unset.
  setenv("EPD_EMU_CARE_PARTIALS", "0", 1);
  setenv("EPD_EMU_CARE_FULL_GAP_S", "9", 1);
  setenv("EPD_EMU_SLEEP_UA", "2", 1);
  setenv("EPD_EMU_IDLE_UA", "21", 1);
  setenv("EPD_EMU_CLOCK_UA", "22", 1);
  setenv("EPD_EMU_ANALOG_UA", "23", 1);
  setenv("EPD_EMU_DRIVE_UA", "24", 1);
  setenv("EPD_EMU_BATTERY_MAH", "25", 1);
  setenv("EPD_EMU_PANEL", "new", 1);
  // One variable carries several faults, separated by commas. The checks below join the three
  // flags with &&, so each name in the list must have been recognised, not just the first.
  setenv("EPD_EMU_FAULT", "setup-fails,no-panel,busy-stuck,slow-refresh", 1);

  const Settings s = Settings::fromEnvironment();
  EXPECT_EQ(s.outputDir, "/tmp/out");
  EXPECT_EQ(s.pacing, Pacing::Instant);
  EXPECT_EQ(s.link, emulator::Link::BackendChipSelect);
  EXPECT_TRUE(s.trace);
  EXPECT_EQ(s.scale, 5);
  EXPECT_EQ(s.fullRefreshMs, 10u);
  EXPECT_EQ(s.fastRefreshMs, 11u);
  EXPECT_EQ(s.partialRefreshMs, 12u);
  EXPECT_EQ(s.loadOnlyMs, 13u);
  EXPECT_EQ(s.powerOnMs, 14u);
  EXPECT_EQ(s.powerOffMs, 15u);
  EXPECT_EQ(s.softwareResetMs, 16u);
  EXPECT_EQ(s.hardwareResetMs, 17u);
  EXPECT_EQ(s.powerOnMemory, emulator::PowerOnMemory::White);
  EXPECT_EQ(s.firstVisibleColumnAllSources, 6);
  EXPECT_EQ(s.secondMemory, SecondMemoryAfterRefresh::PingPongOption);
  EXPECT_EQ(s.view, emulator::View::Portrait);
  EXPECT_EQ(s.care.awakeSeconds, 7u);
  EXPECT_EQ(s.care.partialsInARow, 0u);
  EXPECT_EQ(s.care.fullGapSeconds, 9u);
  EXPECT_EQ(s.currents.deepSleepMicroAmps, 2u);
  EXPECT_EQ(s.currents.idleMicroAmps, 21u);
  EXPECT_EQ(s.currents.clockOnMicroAmps, 22u);
  EXPECT_EQ(s.currents.analogOnMicroAmps, 23u);
  EXPECT_EQ(s.currents.drivingMicroAmps, 24u);
  EXPECT_EQ(s.batteryMilliAmpHours, 25u);
  const Faults f = Faults::fromEnvironment();
  EXPECT_TRUE(f.setupFails && f.noPanel && f.busyStuckHigh);
  // Only the direction is fixed, so the emulator's slowdown factor can change without touching
  // this test.
  EXPECT_GT(f.refreshSlowdown, 1u);
}

// The word in any case; a folder of that name is still reachable as a path.
TEST_F(Environment, NoneOrEmptyOutputWritesNoFiles) {
  // Folders are compared as exact text: "./none" must come back as typed, neither shortened to
  // "none" nor taken for the word.
  const struct {
    const char *value;
    const char *folder;
  } cases[] = {{"none", ""}, {"NONE", ""}, {"None", ""}, {"", ""}, {"./none", "./none"}};
  for (const auto &row : cases) {
    setenv("EPD_EMU_OUTPUT", row.value, 1);
    EXPECT_EQ(Settings::fromEnvironment().outputDir, row.folder) << row.value;
  }
}

// The whole line, so that the list of known names is checked against the
// table of variables above, which the docs repeat.
TEST_F(Environment, MisspeltNamesGetOneLineNamingTheSettings) {
  // Neither misspelt name is in kVariables, so clear() would leave both behind. They are unset by
  // hand below, ahead of the checks, because a leftover would add its own line to stderr in later
  // tests that expect exactly one.
  setenv("EPD_EMU_SCALLE", "4", 1);
  setenv("EPD_EMU_OUTPUTS", "elsewhere", 1);
  ::testing::internal::CaptureStderr();
  const Settings s = Settings::fromEnvironment();
  const std::string said = ::testing::internal::GetCapturedStderr();
  unsetenv("EPD_EMU_SCALLE");
  unsetenv("EPD_EMU_OUTPUTS");

  std::string known;
  // Joins the names with a comma and a space between them, in the order of kVariables. The
  // comparison below is exact, so reordering that table fails the test as surely as leaving a name
  // out.
  for (const char *name : kVariables) known += (known.empty() ? "" : ", ") + std::string(name);
  // Either order of the two names is accepted. The fragments searched for don't occur among the
  // known names, since EPD_EMU_OUTPUT has no final S. Were one missing from the line, find would
  // give npos, the largest value, and the full comparison would then fail.
  const bool scaleFirst = said.find("SCALLE") < said.find("OUTPUTS");
  EXPECT_EQ(said, std::string("epd-emulator: ") +
                      (scaleFirst ? "EPD_EMU_SCALLE, EPD_EMU_OUTPUTS"
                                  : "EPD_EMU_OUTPUTS, EPD_EMU_SCALLE") +
                      " are not settings and are ignored; the settings are " + known + "\n");
  // Still the default 3, not 4: a near miss is reported but its value isn't used.
  EXPECT_EQ(s.scale, 3);
}

// A panel brings its own defaults, and the settings given beside it still win.
TEST_F(Environment, TheModelChoosesThePanelAndItsDefaults) {
  setenv("EPD_EMU_MODEL", "2.66", 1);
  setenv("EPD_EMU_POWER_OFF_MS", "150", 1);
  const Settings s = Settings::fromEnvironment();
  // An ASSERT, because the next line dereferences the pointer and must not run if it is null.
  ASSERT_NE(s.panel, nullptr);
  EXPECT_STREQ(s.panel->name, "2.66");
  EXPECT_EQ(s.fullRefreshMs, 4086u);
  EXPECT_EQ(s.partialRefreshMs, 974u);
  EXPECT_EQ(s.powerOnMs, 95u);
  // The variable's 150 replaces the panel's own figure, while the two refresh times above come
  // from the panel because nothing was set for them.
  EXPECT_EQ(s.powerOffMs, 150u);
  EXPECT_EQ(s.scale, 3) << "a program run's own defaults stay";
  unsetenv("EPD_EMU_MODEL");
  EXPECT_STREQ(Settings::fromEnvironment().panel->name, "2.13");
}

// The first column's range is the panel's: the columns its controller has
// beside its glass.
TEST_F(Environment, TheFirstColumnGoesAsFarAsThePanelsSources) {
  // Limits are kept as text because they go into setenv and into the expected message; only the
  // accepted one is turned into a number for comparison.
  const struct {
    const char *model;
    const char *last;
    const char *pastIt;
  } cases[] = {{"2.13", "54", "55"}, {"2.9", "48", "49"}, {"1.54", "0", "1"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.model);
    setenv("EPD_EMU_MODEL", c.model, 1);
    setenv("EPD_EMU_FIRST_COLUMN", c.last, 1);
    EXPECT_EQ(Settings::fromEnvironment().firstVisibleColumnAllSources, std::atoi(c.last));
    setenv("EPD_EMU_FIRST_COLUMN", c.pastIt, 1);
    ::testing::internal::CaptureStderr();
    // One past the end falls back to 0 and isn't clamped: 55 on the 2.13 gives 0, not 54. For the
    // 1.54 the accepted value and the fallback are both 0, so there the message is what shows that
    // 1 was refused.
    EXPECT_EQ(Settings::fromEnvironment().firstVisibleColumnAllSources, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("epd-emulator: EPD_EMU_FIRST_COLUMN=\"") + c.pastIt +
                  "\" is not a whole number from 0 to " + c.last + "; using 0\n");
  }
}

struct BadValue {
  const char *name;
  std::string value;
  std::string shown = "";  // how the line quotes it, where that is the point of the row
};

// Far longer than the line may be, so the message has to cut it: the row below expects the first
// 60 digits, three dots and the full length.
const std::string kHugeValue(100000, '7');

// Environment is already a gtest fixture, so only the parameter interface is added, and the
// variables are cleared around each row.
class BadSetting : public Environment, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadSetting, GivesOneLineOnStderrAndTheDefault) {
  setenv(GetParam().name, GetParam().value.c_str(), 1);
  ::testing::internal::CaptureStderr();
  // Both readers run inside one capture, so the single line expected below is the total from the
  // two together, whichever of them objects to the value.
  const Settings s = Settings::fromEnvironment();
  const Faults f = Faults::fromEnvironment();
  const std::string said = ::testing::internal::GetCapturedStderr();

  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // starts-with check.
  EXPECT_EQ(said.rfind("epd-emulator: ", 0), 0u) << said;
  EXPECT_NE(said.find(GetParam().name), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // Short, and nothing that a terminal would act on.
  EXPECT_LT(said.size(), 400u);
  // The last character is left out because it is the newline. Bytes of 0x80 and above fail whether
  // char is signed or not: they are either negative or past 0x7F.
  EXPECT_TRUE(std::all_of(said.begin(), said.end() - 1, [](char c) {
    return c >= 0x20 && c < 0x7F;
  })) << said;
  EXPECT_NE(said.find(GetParam().shown), std::string::npos) << said;
  // Clears the bad value before reading again, so s and f must have been read by now. Comparing
  // with a fresh read lets a default change without editing this test.
  const Settings defaults = [] {
    Environment::clear();
    return Settings::fromEnvironment();
  }();
  EXPECT_EQ(s.pacing, defaults.pacing);
  EXPECT_EQ(s.link, defaults.link);
  EXPECT_EQ(s.scale, defaults.scale);
  EXPECT_EQ(s.fullRefreshMs, defaults.fullRefreshMs);
  EXPECT_EQ(s.powerOnMs, defaults.powerOnMs);
  EXPECT_EQ(s.trace, defaults.trace);
  EXPECT_EQ(s.secondMemory, defaults.secondMemory);
  EXPECT_EQ(s.powerOnMemory, defaults.powerOnMemory);
  EXPECT_EQ(s.view, defaults.view);
  EXPECT_EQ(s.firstVisibleColumnAllSources, defaults.firstVisibleColumnAllSources);
  EXPECT_FALSE(f.setupFails || f.noPanel || f.busyStuckHigh);
}

// Some rows sit on an edge: 55 is one past the 2.13's last column, and "3x" starts as a number but
// isn't one throughout. The raw strings hold the escapes as printed, so an ESC byte must appear as
// the four characters \x1B.
INSTANTIATE_TEST_SUITE_P(
    Environment, BadSetting,
    ::testing::Values(
        BadValue{"EPD_EMU_MODEL", "3.7", "is not 2.13 or 2.9 or 2.66 or 1.54 or 4.2; using 2.13"},
        BadValue{"EPD_EMU_PACING", "fast"}, BadValue{"EPD_EMU_LINK", "usb"},
        BadValue{"EPD_EMU_TRACE", "yes"}, BadValue{"EPD_EMU_SCALE", "0"},
        BadValue{"EPD_EMU_SCALE", "3x"}, BadValue{"EPD_EMU_FULL_MS", "-5"},
        BadValue{"EPD_EMU_FIRST_COLUMN", "55"}, BadValue{"EPD_EMU_POWER_ON_MS", "soon"},
        BadValue{"EPD_EMU_SECOND_MEMORY", "swapped"}, BadValue{"EPD_EMU_POWER_ON_MEMORY", "grey"},
        BadValue{"EPD_EMU_VIEW", "sideways"}, BadValue{"EPD_EMU_CARE_PARTIALS", "many"},
        BadValue{"EPD_EMU_FAULT", "melted"},
        BadValue{"EPD_EMU_VIEW", "\x1b[2J\nportrait\"", R"("\x1B[2J\x0Aportrait\"")"},
        BadValue{"EPD_EMU_FAULT", "\x1b]0;owned\x07", R"("\x1B]0;owned\x07")"},
        BadValue{"EPD_EMU_SCALE", kHugeValue,
                 "\"" + kHugeValue.substr(0, 60) + "...\" (100000 bytes)"}));

}  // namespace
