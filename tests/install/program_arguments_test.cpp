// Every program a user runs answers --help on standard output with status 0,
// and refuses an argument it does not take by naming it, with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Output {
  int status;
  std::string text;
};

// The program with argument, keeping the stream that redirect leaves on the pipe.
Output run(const std::string &program, const std::string &argument, const char *redirect) {
  // A program built for another processor runs under the build's emulator.
  // The demo idles for ever once it runs, so a bound.
  const std::string command = std::string("EPD_EMU_OUTPUT=none timeout 20 ") + EPD_TEST_EMULATOR +
                              " '" + program + "' " + argument + " " + redirect;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, command};
  std::string text;
  char chunk[256];
  while (fgets(chunk, sizeof chunk, pipe)) text += chunk;
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

const char *const kPrograms[] = {EPD_USER_PROGRAMS};

TEST(Programs, HelpExitsZeroWithTextOnStandardOutput) {
  for (const char *program : kPrograms) {
    SCOPED_TRACE(program);
    const Output help = run(program, "--help", "2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.text.find("sage"), std::string::npos) << help.text;
  }
}

TEST(Programs, AnArgumentTheyDoNotTakeIsNamed) {
  for (const char *program : kPrograms) {
    SCOPED_TRACE(program);
    const Output refused = run(program, "--frobnicate", "2>&1 >/dev/null");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.text.find("--frobnicate"), std::string::npos) << refused.text;
  }
}

}  // namespace
