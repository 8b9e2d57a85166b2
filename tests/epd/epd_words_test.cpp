// What epd takes and says: -- before a text or picture that starts with -,
// standard output kept for what a command is for, words echoed cut and
// escaped, and its version.
#include <gtest/gtest.h>

#include <string>

#include "epd_run.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "panel_geometry.h"
#include "panel_steps.h"
#include "panel_terms.h"
#include "picture_placement.h"

namespace {

using namespace tests;

using EpdWords = EpdRun;

// Each text is drawn twice, by the program in its own process and by the tool's functions in this
// one, and the two glasses must match. An exit status of 0 alone would not show that the dashes
// were drawn.
TEST_F(EpdWords, TextThatStartsWithADashIsDrawnAfterTwoDashes) {
  // The last text is itself two dashes: the first pair on the command line ends the options and
  // the second is drawn.
  for (const char *text : {"--:--", "-.- °C", "-Inf", "--"}) {
    SCOPED_TRACE(text);
    ASSERT_EQ(epd("clear").exitCode, 0);
    const CommandResult drawn = epd("text --at 60,40 -- " + shellQuoted(text));
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;

    // This half repeats the program's steps for each text: power on, open the record, clear, then
    // draw at the same 60,40 as the command's --at.
    emulator::panel().powerOn(emulator::Settings{});
    const tools::epd::PanelRecord record = tools::epd::openRecord(imaging::defaultPanel(), false);
    tools::epd::clearGlass(*record);
    tools::epd::PlacedPicture placed;
    std::string problem;
    ASSERT_TRUE(
        tools::epd::placeText(imaging::defaultPanel(), text, {}, 60, 40, 0, placed, problem))
        << problem;
    tools::epd::updateRect(*record, placed.frame, placed.rect);
    // The left side comes from the state file the program left, the right side from the emulated
    // panel in this process.
    EXPECT_EQ(glassLeftBehind(), glassFrame());
  }
}

// A command that takes a picture gets one whose name starts with a dash; the others have nothing
// after the dashes and must accept that too.
TEST_F(EpdWords, EveryCommandTakesTwoDashes) {
  picture("-whole.png", kLandscapeWidth, kGlassRows);
  picture("-corner.png", 40, 21);
  // All of these run on one panel in this order, so the update has the picture from show beneath
  // it.
  for (const char *words : {"show -- -whole.png", "update --at 8,8 -- -corner.png", "clear --",
                            "sleep --", "doctor --"}) {
    SCOPED_TRACE(words);
    const CommandResult run = epd(words);
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
}

TEST_F(EpdWords, StandardOutputCarriesNothingButWhatACommandIsFor) {
  picture("whole.png", kLandscapeWidth, kGlassRows);
  picture("corner.png", 40, 21);
  // Each command runs twice on the same panel, plain and then with --verbose, so sleep must also
  // succeed on a panel that has already been put to sleep.
  const char *const commands[] = {"show whole.png", "update corner.png --at 8,8",
                                  "text hi --at 8,8", "clear", "sleep"};
  for (const char *words : commands) {
    SCOPED_TRACE(words);
    const EpdStreams quiet = epdStreams(words);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    // The driver's lines must be silenced, not just moved from one stream to the other.
    EXPECT_EQ(quiet.err.find("Init gpio"), std::string::npos) << quiet.err;
    // The driver's own console lines, when asked for.
    const EpdStreams verbose = epdStreams(std::string(words) + " --verbose");
    EXPECT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.out.find("Init gpio for wiringpi"), std::string::npos) << verbose.out;
  }
  SCOPED_TRACE("failures go to standard error, the driver's as epd's own line");
  const EpdStreams missing = epdStreams("show missing.png");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("epd show: missing.png"), std::string::npos) << missing.err;
  // The fault is set for this one run. The exit statuses tell the failures apart: 3 for the stuck
  // panel here, 1 for the missing picture above.
  const EpdStreams stuck = epdStreams("clear", "EPD_EMU_FAULT=busy-stuck");
  EXPECT_EQ(stuck.out, "");
  EXPECT_EQ(stuck.exitCode, 3);
  EXPECT_NE(stuck.err.find("epd clear: the panel's busy line stayed high"), std::string::npos)
      << stuck.err;
}

// A word echoed in a message is cut to a line's worth, and a byte a terminal
// would act on is written as an escape.
TEST_F(EpdWords, EchoedWordsAreCutAndEscaped) {
  // At 17 pixels a letter this text is 1700000 pixels wide, the figure its message gives. The
  // length stays under the 128 KiB that Linux, with 4 KiB pages, allows a single argument.
  const std::string longText(100000, 't');
  struct Case {
    const char *label;
    std::string words;
    int status;
    // The start of the message expected. Sixty characters of a long word are kept, and an option's
    // dash is one of them, which is why 59 letters follow it. The doubled backslashes stand for an
    // escape spelt out in plain characters, not for the byte itself.
    std::string said;
  } cases[] = {
      {"a long text", "text " + longText + " --at 0,0", 1,
       "epd text: \"" + std::string(60, 't') + "...\" (100000 bytes) is 1700000 x 24"},
      {"an escape in a text", "text " + shellQuoted("\x1B[2J far too wide a text") + " --at 200,0",
       1, "epd text: \"\\x1B[2J far too wide a text\" is "},
      {"a long option", "text hi --at 0,0 -" + longText, 2,
       "epd text: unknown option -" + std::string(59, 't') + "..."},
      {"an escape in a value", "show whole.png --refresh " + shellQuoted("\x1B]0;x\a"), 2,
       "epd show: --refresh takes full or fast, not \"\\x1B]0;x\\x07\""},
      {"an escape in a command", shellQuoted("\x1B[31m"), 2, "epd: unknown command \"\\x1B[31m\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    const CommandResult run = epd(c.words);
    EXPECT_EQ(run.exitCode, c.status);
    // With a start of 0, rfind can match only at the very beginning, so this tests for a prefix
    // without searching the rest.
    EXPECT_EQ(run.output.rfind(c.said, 0), 0u) << run.output.substr(0, 300);
    // The prefix says nothing of what follows it; this bound catches a long word repeated in full
    // further on.
    EXPECT_LT(run.output.size(), 300u);
    EXPECT_EQ(run.output.find('\x1B'), std::string::npos);
  }
}

TEST_F(EpdWords, VersionIsTheProjects) {
  const EpdStreams run = epdStreams("--version");
  EXPECT_EQ(run.exitCode, 0);
  // The version is joined to its neighbours as adjacent literals, so the build must define it as a
  // quoted string. Comparing the whole output also rules out any other line.
  EXPECT_EQ(run.out, "epd " EPD_PROJECT_VERSION "\n");
}

// What --help must tell: the default dithering and why, and the way to draw
// a text that starts with -.
TEST_F(EpdWords, HelpSaysTheDefaultsAndTheWayToDrawADash) {
  // Help is read from standard output alone, since here it is what the command is for.
  const std::string show = epdStreams("show --help").out;
  EXPECT_NE(show.find("floyd-steinberg (the default)"), std::string::npos) << show;
  EXPECT_NE(show.find("is taken as portrait"), std::string::npos) << show;
  const std::string text = epdStreams("text --help").out;
  EXPECT_NE(text.find("epd text --at 8,90 -- \"--:--\""), std::string::npos) << text;
}

}  // namespace
