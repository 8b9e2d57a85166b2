/*
 * Each command goes through one shell line built by commandLine, which points the emulator's
 * output and the state record into the test's temporary folder. Runs within one test therefore
 * work on the same panel: a run leaves its state file in the output folder, and glassKept reads
 * that file back for glassLeftBehind and landscapeGlass to turn into a frame or a picture. SetUp
 * has to make the folder before any of this, and a glass can be read only after a run has left its
 * state.
 */
#include "epd_run.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "glass_reading.h"
#include "glass_render.h"
#include "output_names.h"
#include "panel_state_file.h"
#include "text_files.h"

namespace tests {

void EpdRun::SetUp() {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/epd-program-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  // Only named here, not created: until a run makes the folder, outputFiles finds nothing to open
  // and returns an empty list.
  output_ = folder_ + "/out";
}

void EpdRun::TearDown() { std::system(("rm -rf '" + folder_ + "'").c_str()); }

std::string EpdRun::picture(const char *name, int width, int height) {
  support::GrayPicture art{width, height, std::vector<std::uint8_t>(width * height, 255)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows 0 to 2 are solid, a bar four pixels wide runs down the upper half of the left edge
      // only, and slanting dots fill the rest: (5,3) gives 35 + 9 = 44, a multiple of 11, so it is
      // ink.
      const bool ink = y < 3 || (x < 4 && y < height / 2) || ((x * 7 + y * 3) % 11 == 0);
      if (ink) art.pixels[y * width + x] = 0;
    }
  }
  const std::string path = folder_ + "/" + name;
  EXPECT_TRUE(support::writeGrayPng(path, art));
  return path;
}

std::string EpdRun::flatPicture(const char *name, int width, int height, std::uint8_t grey) {
  const std::string path = folder_ + "/" + name;
  EXPECT_TRUE(support::writeGrayPng(
      path, {width, height, std::vector<std::uint8_t>(width * height, grey)}));
  return path;
}

// epd in the test's folder, on its own emulated panel and its own record of it,
// and on the default panel unless the settings name another; the shell's
// process becomes epd's, so a command in the background is epd itself.
std::string EpdRun::commandLine(const std::string &words, const std::string &settings) const {
  // The caller's settings come last among the assignments, so one that repeats a name set here
  // wins.
  return "cd '" + folder_ + "' && unset EPD_PANEL EPD_EMU_MODEL && XDG_STATE_HOME='" + folder_ +
         "/state' EPD_EMU_PACING=instant EPD_EMU_OUTPUT='" + output_ + "' " + settings + " exec " +
         EPD_TEST_EMULATOR + " '" + EPD_PROGRAM + "' " + words;
}

CommandResult EpdRun::epd(const std::string &words, const std::string &settings) {
  // The order of the redirections matters: standard error takes over the captured pipe first, then
  // standard output alone is dropped. The other way round would drop both.
  return runCommand(commandLine(words, settings) + " 2>&1 >/dev/null");
}

EpdStreams EpdRun::epdStreams(const std::string &words, const std::string &settings) {
  // Kept beside the output folder, not in it, so outputFiles does not list it.
  const std::string errors = folder_ + "/stderr.txt";
  const CommandResult run = runCommand(commandLine(words, settings) + " 2>'" + errors + "'");
  const std::string err = fileText(errors);
  unlink(errors.c_str());
  return {run.exitCode, run.output, err};
}

int EpdRun::epdInBackground(const std::string &words, const std::string &settings) {
  // Both of epd's streams are sent away so that the pipe carries only the process id the shell
  // prints.
  return std::atoi(
      runCommand(commandLine(words, settings) + " >/dev/null 2>&1 & echo $!").output.c_str());
}

emulator::Glass EpdRun::glassKept(const char *model) {
  const emulator::PanelRow *panel = emulator::findPanel(model);
  EXPECT_NE(panel, nullptr) << model;
  // EXPECT_NE records the failure but goes on, and ASSERT cannot be used in a function that
  // returns a value, so this return keeps the null from being dereferenced below.
  if (panel == nullptr) return {};
  emulator::PanelSnapshot snapshot{emulator::ImageMemories(*panel->controller),
                                   emulator::Glass(*panel)};
  std::string why;
  EXPECT_EQ(emulator::readPanelState(output_ + "/" + emulator::names::kPanelState, snapshot, why),
            emulator::PanelStateRead::Restored)
      << why;
  return snapshot.glass;
}

emulator::Frame EpdRun::glassLeftBehind() { return glassFrame(glassKept()); }

support::GrayPicture EpdRun::landscapeGlass() { return emulator::renderGlass(glassKept(), 1); }

std::vector<std::string> EpdRun::outputFiles() {
  std::vector<std::string> names;
  if (DIR *dir = opendir(output_.c_str())) {
    // readdir says the end and a failure alike, but for errno.
    errno = 0;
    while (const dirent *entry = readdir(dir)) {
      // This leaves out the entries . and .. along with hidden files. The names come in directory
      // order, not sorted.
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    }
    EXPECT_EQ(errno, 0) << output_ << " could not be listed: " << std::strerror(errno);
    closedir(dir);
  }
  return names;
}

double whiteShare(const support::GrayPicture &picture, int x, int y, int width, int height) {
  int white = 0;
  for (int row = y; row < y + height; ++row) {
    // Only a full 255 counts as white; the lightest grey below it does not.
    for (int column = x; column < x + width; ++column) white += picture.at(column, row) == 255;
  }
  // The box must not be empty: a zero area makes this 0/0, a NaN that equals no expected share.
  return static_cast<double>(white) / (width * height);
}

}  // namespace tests
