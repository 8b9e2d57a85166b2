// The README's epd commands, run as written from the top of the tree: each
// partial window adds to the glass and covers nothing the glass showed, so
// the example ends on the picture it means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "epd_run.h"
#include "panel_terms.h"
#include "text_files.h"

namespace {

using namespace tests;

using ReadmeExample = EpdRun;

constexpr char kProgramInReadme[] = "build/default/tools/epd/epd ";

// The example's epd lines without their comments, the program's path left out.
std::vector<std::string> exampleCommands() {
  std::vector<std::string> commands;
  for (const std::string &line : linesOf(fileText(EPD_SOURCE_DIR "/README.md"))) {
    if (line.rfind(kProgramInReadme, 0) != 0) continue;
    const std::string words = line.substr(sizeof kProgramInReadme - 1);
    commands.push_back(words.substr(0, words.find(" #")));
  }
  return commands;
}

TEST_F(ReadmeExample, EachWindowAddsToTheGlassAndCoversNothing) {
  const std::vector<std::string> commands = exampleCommands();
  ASSERT_GE(commands.size(), 3u) << "no example found in the README";
  int partials = 0;
  support::GrayPicture before;
  for (const std::string &words : commands) {
    const bool partial = words.rfind("update ", 0) == 0 || words.rfind("text ", 0) == 0;
    if (words.rfind("show ", 0) != 0 && !partial) continue;
    SCOPED_TRACE(words);
    const CommandResult run =
        runCommand("cd " EPD_SOURCE_DIR " && EPD_EMU_PACING=instant XDG_STATE_HOME=" +
                   shellQuoted(folder_ + "/state") + " " + std::string("EPD_EMU_OUTPUT=") +
                   shellQuoted(output_) + " " + EPD_TEST_EMULATOR + " '" + EPD_PROGRAM + "' " +
                   words + " 2>&1 >/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const support::GrayPicture after = landscapeGlass();
    if (partial) {
      ++partials;
      int covered = 0;
      int added = 0;
      for (int y = 0; y < kGlassRows; ++y) {
        for (int x = 0; x < kLandscapeWidth; ++x) {
          covered += before.at(x, y) == 0 && after.at(x, y) != 0;
          added += before.at(x, y) != 0 && after.at(x, y) == 0;
        }
      }
      EXPECT_EQ(covered, 0) << "pixels of the picture before it turned white";
      EXPECT_GT(added, 0) << "it drew nothing";
    }
    before = after;
  }
  EXPECT_EQ(partials, 2);
}

}  // namespace
