// Every program a user runs answers --help on standard output with status 0,
// and refuses an argument it does not take by naming it, with status 2; the
// demo, which takes none, ignores them, and says on standard error when it
// idles.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "external_tool.h"

namespace {

using tests::CommandResult;

// The program with argument, stopped after seconds, keeping the stream that
// redirect leaves on the pipe.
CommandResult run(const std::string &program, const std::string &argument, const char *redirect,
                  int seconds = 20) {
  // A program built for another processor runs under the build's emulator.
  const std::string command = "EPD_EMU_OUTPUT=none EPD_EMU_PACING=instant timeout " +
                              std::to_string(seconds) + " " + EPD_TEST_EMULATOR + " '" + program +
                              "' " + argument + " " + redirect;
  return tests::runCommand(command);
}

const char *const kPrograms[] = {EPD_USER_PROGRAMS};

TEST(Programs, HelpExitsZeroWithTextOnStandardOutput) {
  for (const char *program : kPrograms) {
    SCOPED_TRACE(program);
    const CommandResult help = run(program, "--help", "2>/dev/null");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("sage"), std::string::npos) << help.output;
  }
}

TEST(Programs, AnArgumentTheyDoNotTakeIsNamed) {
  for (const char *program : kPrograms) {
    SCOPED_TRACE(program);
    const CommandResult refused = run(program, "--frobnicate", "2>&1 >/dev/null");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("--frobnicate"), std::string::npos) << refused.output;
  }
}

// Its console lines stay alone on standard output.
TEST(Programs, TheDemoSaysOnStandardErrorThatItIdlesOnceItsScriptIsDone) {
  constexpr int kTimeoutStatus = 124;
  constexpr int kSeconds = 5;
  const std::string console = std::string(EPD_TEST_OUTPUT_DIR) + "/demo-console.txt";
  // Any argument is ignored: the script runs all the same.
  const CommandResult errors =
      run(EPD_DEMO_PROGRAM, "--help", ("2>&1 >'" + console + "'").c_str(), kSeconds);
  EXPECT_EQ(errors.exitCode, kTimeoutStatus) << "the demo idles until stopped";
  EXPECT_NE(errors.output.find("epd-demo: the script is done; idling until stopped (Ctrl-C)\n"),
            std::string::npos)
      << errors.output;
  std::ifstream printed(console);
  const std::string consoleText{std::istreambuf_iterator<char>(printed),
                                std::istreambuf_iterator<char>()};
  EXPECT_EQ(consoleText, "2.13inch epaper demo\r\nInit gpio for wiringpi\r\n");
}

}  // namespace
