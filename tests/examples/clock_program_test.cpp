// The built clock program as a user runs it: the README's pictures are the
// glass pictures of its run, a day of updates gets no panel-care advice, and
// arguments it does not take are refused by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "external_tool.h"
#include "reference_picture.h"

namespace {

using namespace tests;
// Runs the built program through a shell and judges it by exit code, captured text and the PNG
// files it leaves. The tests reach it through run(), which puts environment settings and the
// emulator before the program and a redirect after its arguments. That redirect decides which
// stream a test sees, so each test picks it to suit what it checks. Tests share only constants,
// and the one that needs files makes its own temporary folder and removes it at the end.
struct Picture {
  const char *docsName;
  const char *glassName;
};

constexpr Picture kPictures[] = {EPD_CLOCK_PICTURES};

constexpr const char *kUsage =
    "usage: epd_clock [--ticks N] [--start YYYY-MM-DDTHH:MM:SS] [--panel NAME]\n";

// The program under env with arguments; the output is what redirect keeps.
CommandResult run(const std::string &env, const std::string &arguments,
                  const std::string &redirect) {
  // A program built for another processor runs under the build's emulator.
  const std::string command =
      env + " " + EPD_TEST_EMULATOR + " '" + EPD_CLOCK_PROGRAM + "' " + arguments + " " + redirect;
  // The shell splits this line: the program's path is in quotes and may hold spaces, while the
  // emulator is not, so it may be several words or none.
  return runCommand(command);
}

// The order matters: standard error is first pointed at the captured output, then standard output
// alone is discarded. The other way round, both would be discarded.
constexpr const char *kStderrOnly = "2>&1 >/dev/null";
constexpr const char *kNoFiles = "EPD_EMU_OUTPUT=none EPD_EMU_PACING=instant";

TEST(ClockProgram, TheReadmePicturesAreThoseOfItsRun) {
  char pattern[] = "/tmp/epd-clock-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const CommandResult pictures = run("EPD_EMU_PACING=instant EPD_EMU_OUTPUT='" + folder + "'",
                                     EPD_CLOCK_PICTURE_ARGS, ">/dev/null 2>&1");
  ASSERT_EQ(pictures.exitCode, 0);
  for (const Picture &picture : kPictures) {
    SCOPED_TRACE(picture.docsName);
    support::GrayPicture glass;
    ASSERT_TRUE(support::readGrayPng(folder + "/" + picture.glassName + ".png", glass));
    EXPECT_EQ(differenceFromReference(
                  glass, std::string(EPD_DOCS_DIR "/") + picture.docsName + ".png",
                  EPD_TEST_OUTPUT_DIR, picture.docsName,
                  "Run: cmake --preset default && cmake --build --preset default --target "
                  "clock_pictures"),
              "");
  }
  std::system(("rm -rf '" + folder + "'").c_str());
}

// With the panel-care limits a program run takes by default.
TEST(ClockProgram, ADayOfUpdatesGetsNoPanelCareAdvice) {
  // env first drops limits set in the tester's own shell, then takes the assignments in kNoFiles
  // as its own and starts the program. 1440 ticks at one a minute make 24 hours.
  const CommandResult day = run(std::string("env -u EPD_EMU_CARE_AWAKE_S -u EPD_EMU_CARE_PARTIALS "
                                            "-u EPD_EMU_CARE_FULL_GAP_S ") +
                                    kNoFiles,
                                "--ticks 1440 --start 2026-12-31T12:34:56", kStderrOnly);
  EXPECT_EQ(day.exitCode, 0);
  EXPECT_EQ(day.output.find("warning"), std::string::npos) << day.output;
}

TEST(ClockProgram, HelpIsTheUsageOnStandardOutput) {
  for (const char *help : {"--help", "-h"}) {
    const CommandResult asked = run(kNoFiles, help, "2>/dev/null");
    EXPECT_EQ(asked.exitCode, 0) << help;
    // rfind from position 0 can match only at the start, so this is a "starts with" check and more
    // text may follow the usage.
    EXPECT_EQ(asked.output.rfind(kUsage, 0), 0u) << asked.output;
  }
}

TEST(ClockProgram, RefusesWhatItDoesNotTakeNamingIt) {
  struct Refused {
    const char *arguments;
    const char *named;  // in the first line, before the usage
  };
  const Refused refused[] = {
      {"--ticks", "--ticks"},
      {"--ticks -1", "-1"},
      {"--ticks 86401", "86401"},
      {"--ticks 3x", "3x"},
      {"--ticks ' 5'", " 5"},
      {"--ticks +3", "+3"},
      {"--start 2026-02-30T00:00:00", "2026-02-30T00:00:00"},
      {"--start -001-01-01T00:00:00", "-001-01-01T00:00:00"},
      {"--start 0999-12-31T23:59:59", "0999-12-31T23:59:59"},
      {"--start 9999-12-31T23:59:00", "9999"},
      {"--seconds 3", "--seconds"},
      {"--panel 3.7", "3.7"},
      // The face is 250 columns wide; the 2.66-inch panel cannot tick.
      {"--panel 1.54", "1.54"},
      {"--panel 2.66", "2.66"},
      {"12", "12"},
  };
  for (const Refused &row : refused) {
    SCOPED_TRACE(row.arguments);
    const CommandResult refusal = run(kNoFiles, row.arguments, kStderrOnly);
    EXPECT_EQ(refusal.exitCode, 2);
    const std::size_t firstLineEnd = refusal.output.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos) << refusal.output;
    const std::string reason = refusal.output.substr(0, firstLineEnd);
    EXPECT_EQ(reason.rfind("epd_clock: ", 0), 0u) << reason;
    EXPECT_NE(reason.find(row.named), std::string::npos) << reason;
    EXPECT_EQ(refusal.output.compare(firstLineEnd + 1, std::string(kUsage).size(), kUsage), 0)
        << refusal.output;
  }
}

TEST(ClockProgram, TakesTheLastMinuteTheDateCanShow) {
  EXPECT_EQ(run(kNoFiles, "--ticks 0 --start 9999-12-31T23:59:59", ">/dev/null 2>&1").exitCode, 0);
  // One update moves 23:58 to 23:59, still in year 9999; a second would need year 10000, which
  // four digits cannot show.
  EXPECT_EQ(run(kNoFiles, "--ticks 1 --start 9999-12-31T23:58:00", ">/dev/null 2>&1").exitCode, 0);
}

}  // namespace
