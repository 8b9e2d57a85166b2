// The built demo program run as its own process on the emulator: what a user
// sees on the console and in the emulator's output folder.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "panel_terms.h"
#include "png_file.h"
#include "rendered_screen.h"
#include "text_files.h"

extern char **environ;

namespace {

using namespace tests;
namespace fs = std::filesystem;
using testing::ElementsAre;

// Generous: the script takes well under a second of real time with instant pacing.
constexpr auto kScriptDeadline = std::chrono::seconds(60);
// After the last deep sleep: time for a program that wrongly ends to have ended.
constexpr auto kGraceAfterScript = std::chrono::milliseconds(300);
// White frame, demonstration screen, white frame: each ends in deep sleep.
constexpr int kScriptDeepSleeps = 3;

// The demo started with the given extra environment, its standard output on a
// pipe, its standard error in a file if one is named.
class DemoProcess {
 public:
  explicit DemoProcess(const std::vector<std::string> &extraEnvironment,
                       const std::string &stderrPath = "") {
    std::vector<std::string> environment = extraEnvironment;
    for (char **entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    std::vector<char *> envp;
    for (std::string &entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (!stderrPath.empty()) {
        const int errors = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors >= 0) dup2(errors, STDERR_FILENO);
      }
      dup2(ends[1], STDOUT_FILENO);
      close(ends[0]);
      close(ends[1]);
      char program[] = EPD_DEMO_PROGRAM;
      // A demo built for another processor runs under the build's emulator.
      char emulator[] = EPD_TEST_EMULATOR;
      char *argv[] = {program, nullptr};
      char *emulatedArgv[] = {emulator, program, nullptr};
      if (emulator[0] != '\0') {
        execve(emulator, emulatedArgv, envp.data());
      } else {
        execve(program, argv, envp.data());
      }
      _exit(127);
    }
    close(ends[1]);
    output_ = ends[0];
    fcntl(output_, F_SETFL, O_NONBLOCK);
  }

  ~DemoProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }

  bool started() const { return pid_ > 0 && output_ >= 0; }

  bool alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  // Everything printed so far.
  const std::string &console() {
    char chunk[4096];
    for (ssize_t got; (got = read(output_, chunk, sizeof chunk)) > 0;) console_.append(chunk, got);
    return console_;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string console_;
};

class TemporaryFolder {
 public:
  TemporaryFolder() {
    char pattern[] = "/tmp/epd-demo-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

std::vector<std::string> protocolLog(const std::string &folder) {
  std::ifstream log(folder + "/protocol.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

bool mentions(std::string line, const std::string &what) {
  std::transform(line.begin(), line.end(), line.begin(), ::tolower);
  return line.find(what) != std::string::npos;
}

int deepSleeps(const std::vector<std::string> &log) {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string &line) {
    return mentions(line, "deep sleep");
  }));
}

// The log once it shows the script's last deep sleep, or as it is when the
// demo ends or the deadline passes.
std::vector<std::string> logAtTheEndOfTheScript(const std::string &folder,
                                                const DemoProcess &demo) {
  const auto deadline = std::chrono::steady_clock::now() + kScriptDeadline;
  std::vector<std::string> log = protocolLog(folder);
  while (deepSleeps(log) < kScriptDeepSleeps && demo.alive() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    log = protocolLog(folder);
  }
  return log;
}

std::vector<std::string> fullRefreshPictures(const std::string &folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("glass-", 0) == 0 && name.size() > 9 &&
        name.compare(name.size() - 9, 9, "-full.png") == 0) {
      names.push_back(entry.path().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A white frame on the glass: the picture is 128 memory columns high, of which
// 122 are on the glass (pure white) and 6 are not (shown dimmed, light grey).
bool whiteFrame(const support::GrayPicture &picture) {
  constexpr std::uint8_t kGlassWhite = 255;
  constexpr std::uint8_t kDimmedWhite = 200;
  if (picture.height == 0 || picture.height % kMemoryColumns != 0) return false;
  int glassRows = 0;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t first = picture.at(0, y);
    if (first != kGlassWhite && first != kDimmedWhite) return false;
    for (int x = 1; x < picture.width; ++x) {
      if (picture.at(x, y) != first) return false;
    }
    if (first == kGlassWhite) ++glassRows;
  }
  return glassRows == kColumnsOnGlass * (picture.height / kMemoryColumns);
}

// The picture shows the frame in landscape: drawing column x (frame row x) at
// picture column x, drawing row y (bit y of the row) at picture row y; only
// the 122 rows on the glass are compared.
void expectPictureShows(const support::GrayPicture &picture,
                        const std::vector<std::uint8_t> &frame) {
  ASSERT_EQ(picture.width % kLines, 0);
  const int scale = picture.width / kLines;
  int mismatches = 0;
  for (int x = 0; x < kLines; ++x) {
    for (int y = 0; y < kColumnsOnGlass; ++y) {
      const bool white = isWhiteAt(frame.data(), x, y);
      if (picture.at(x * scale, y * scale) != (white ? 255 : 0)) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(DemoProgram, RunsItsScriptOnTheEmulatorThenIdles) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  DemoProcess demo({"EPD_EMU_PACING=instant", "EPD_EMU_OUTPUT=" + folder.path()});
  ASSERT_TRUE(demo.started());

  const std::vector<std::string> log = logAtTheEndOfTheScript(folder.path(), demo);
  ASSERT_EQ(deepSleeps(log), kScriptDeepSleeps);
  std::this_thread::sleep_for(kGraceAfterScript);
  EXPECT_TRUE(demo.alive()) << "the demo idles after its script instead of ending";
  EXPECT_EQ(protocolLog(folder.path()), log) << "nothing reaches the panel after the script";
  EXPECT_THAT(linesOf(demo.console()),
              ElementsAre("2.13inch epaper demo\r", "Init gpio for wiringpi\r"));

  // The first and the last of the three full refreshes are the white frames.
  const std::vector<std::string> pictures = fullRefreshPictures(folder.path());
  ASSERT_EQ(pictures.size(), 3u);
  for (const std::string &white : {pictures.front(), pictures.back()}) {
    support::GrayPicture picture;
    std::string error;
    ASSERT_TRUE(support::readGrayPng(white, picture, &error)) << white << ": " << error;
    EXPECT_TRUE(whiteFrame(picture)) << white;
  }
  // The middle one is the demonstration screen, the right way round.
  support::GrayPicture screen;
  ASSERT_TRUE(support::readGrayPng(pictures[1], screen));
  expectPictureShows(screen, renderedTestScreen());
}

// The demo's full refreshes are seconds apart by its fixed script, which
// gives a panel-care warning on every run: where it is shown, on the console
// and on the page, one line says why it is expected; the demo's own console
// lines stay as they are.
TEST(DemoProgram, ItsPanelCareWarningSaysWhyItIsExpected) {
  const std::string note =
      "expected for the demo: its script is fixed and shows its screens a few seconds apart, "
      "each with a full refresh; a program of your own would space its full refreshes out";
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string output = folder.path() + "/emulator-output";
  DemoProcess demo({"EPD_EMU_PACING=instant", "EPD_EMU_OUTPUT=" + output},
                   folder.path() + "/stderr");
  ASSERT_TRUE(demo.started());
  ASSERT_EQ(deepSleeps(logAtTheEndOfTheScript(output, demo)), kScriptDeepSleeps);

  const std::vector<std::string> console = linesOf(fileText(folder.path() + "/stderr"));
  const auto warned = std::find_if(console.begin(), console.end(), [](const std::string &line) {
    return line.find("panel care: full-screen refresh") != std::string::npos;
  });
  ASSERT_NE(warned, console.end());
  ASSERT_NE(warned + 1, console.end());
  EXPECT_EQ(*(warned + 1), "epd-emulator: " + note);
  EXPECT_THAT(fileText(output + "/index.html"), testing::HasSubstr(note));
  EXPECT_THAT(linesOf(demo.console()),
              ElementsAre("2.13inch epaper demo\r", "Init gpio for wiringpi\r"));
}

}  // namespace
