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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "png_file.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Generous: the script takes well under a second of real time with instant pacing.
constexpr auto kScriptDeadline = std::chrono::seconds(60);

// The demo started with the given extra environment, its standard output on a pipe.
class DemoProcess {
 public:
  explicit DemoProcess(const std::vector<std::string> &extraEnvironment) {
    std::vector<std::string> environment = extraEnvironment;
    for (char **entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    std::vector<char *> envp;
    for (std::string &entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ends[1], STDOUT_FILENO);
      close(ends[0]);
      close(ends[1]);
      char program[] = EPD_DEMO_PROGRAM;
      char *argv[] = {program, nullptr};
      execve(program, argv, envp.data());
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

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

int deepSleepsLogged(const std::string &folder) {
  std::ifstream log(folder + "/protocol.log");
  int count = 0;
  for (std::string line; std::getline(log, line);) {
    std::transform(line.begin(), line.end(), line.begin(), ::tolower);
    if (line.find("deep sleep") != std::string::npos) ++count;
  }
  return count;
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

bool allWhite(const epd::GrayPicture &picture) {
  return !picture.pixels.empty() && std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                                [](std::uint8_t grey) { return grey == 255; });
}

TEST(DemoProgram, RunsItsScriptOnTheEmulatorThenIdles) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  DemoProcess demo({"EPD_EMU_PACING=instant", "EPD_EMU_OUTPUT=" + folder.path()});
  ASSERT_TRUE(demo.started());

  const auto deadline = std::chrono::steady_clock::now() + kScriptDeadline;
  while (deepSleepsLogged(folder.path()) < 3 && demo.alive() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(deepSleepsLogged(folder.path()), 3) << "the script's three deep sleeps";
  // It idles after the script instead of ending.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(demo.alive());
  EXPECT_THAT(linesOf(demo.console()),
              ElementsAre("2.13inch epaper demo\r", "Init gpio for wiringpi\r"));

  const std::vector<std::string> pictures = fullRefreshPictures(folder.path());
  ASSERT_GE(pictures.size(), 2u);
  for (const std::string &white : {pictures.front(), pictures.back()}) {
    epd::GrayPicture picture;
    std::string error;
    ASSERT_TRUE(epd::readGrayPng(white, picture, &error)) << white << ": " << error;
    EXPECT_TRUE(allWhite(picture)) << white;
  }
}

}  // namespace
