// epd as a user runs it, one command a process in a folder of its own, on
// the emulated panel whose state the runs share; and what the glass shows
// after them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator_types.h"
#include "external_tool.h"
#include "panel_rows.h"
#include "png_file.h"

namespace tests {

struct EpdStreams {
  int exitCode;
  std::string out;
  std::string err;
};

class EpdRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A picture whose every turn and flip reads differently, written into the
  // folder; its path.
  std::string picture(const char *name, int width, int height);
  // A picture of one grey.
  std::string flatPicture(const char *name, int width, int height, std::uint8_t grey);

  // epd run in the folder with the words (shell words, quoted as need be) and
  // emulator settings; the output is what it says on standard error.
  CommandResult epd(const std::string &words, const std::string &settings = "");
  // The same, with both streams.
  EpdStreams epdStreams(const std::string &words, const std::string &settings = "");
  // epd started with the words and left running, its output to /dev/null;
  // its process id.
  int epdInBackground(const std::string &words, const std::string &settings = "");

  // The glass as the last run left it, of the emulated panel of that name; in
  // the frames' memory order; and as the emulator pictures it, landscape, a
  // pixel a pixel (0 black, 255 white).
  emulator::Glass glassKept(const char *model = emulator::kDefaultPanel.name);
  emulator::Frame glassLeftBehind();
  support::GrayPicture landscapeGlass();

  std::vector<std::string> outputFiles();

  std::string folder_;
  std::string output_;

 private:
  std::string commandLine(const std::string &words, const std::string &settings) const;
};

// Of the landscape picture, the share of white pixels in the box.
double whiteShare(const support::GrayPicture &picture, int x, int y, int width, int height);

}  // namespace tests
