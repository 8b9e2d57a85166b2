// Programs on the emulator run as processes and ended the ways programs end:
// nothing the emulator held is lost, no file is left half-written, and two
// runs never share a folder.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "external_tool.h"
#include "index_page.h"
#include "output_test_support.h"
#include "panel_state_file.h"
#include "panel_terms.h"
#include "png_file.h"

extern char **environ;

namespace tests {
namespace {

using namespace emulator;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr auto kDeadline = std::chrono::seconds(30);

// A program started with EPD_EMU_* settings, its standard error in a file, or
// with its standard output when no file is named.
class Process {
 public:
  Process(const std::vector<std::string> &arguments, const std::vector<std::string> &settings,
          const std::string &stderrPath) {
    std::vector<std::string> environment = settings;
    for (char **entry = environ; *entry; ++entry) {
      if (std::string(*entry).rfind("EPD_EMU_", 0) != 0) environment.emplace_back(*entry);
    }
    std::vector<char *> argv, envp;
    // A program built for another processor runs under the build's emulator.
    static std::string emulator = EPD_TEST_EMULATOR;
    if (!emulator.empty()) argv.push_back(emulator.data());
    for (const std::string &argument : arguments) {
      argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    for (std::string &entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (stderrPath.empty()) {
      posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    out_ = out[0];
  }
  ~Process() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  Process(const Process &) = delete;
  Process &operator=(const Process &) = delete;

  // The first line that starts with `start`; empty once it ends.
  std::string lineStartingWith(const std::string &start) {
    std::string line;
    char c;
    while (read(out_, &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line.rfind(start, 0) == 0) return line;
      line.clear();
    }
    return "";
  }
  // What it prints from here until it ends.
  std::string rest() {
    std::string text;
    char block[4096];
    for (ssize_t got; (got = read(out_, block, sizeof block)) > 0;) {
      text.append(block, static_cast<std::size_t>(got));
    }
    return text;
  }
  // Blocks until the program prints a line starting with `start` (or ends).
  bool printed(const std::string &start) { return !lineStartingWith(start).empty(); }
  pid_t pid() const { return pid_; }
  // Never kill(-1, ...): a program that did not start has no pid.
  void signal(int number) {
    if (pid_ > 0) kill(pid_, number);
  }
  // The reader of its standard output goes away.
  void closeOutput() {
    close(out_);
    out_ = -1;
  }
  // How it ended: "exit N" or "signal N"; "running" past the deadline.
  std::string waitForEnd() {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return "running";
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ended_ = true;
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
};

std::vector<std::string> settingsInto(const std::string &folder) {
  return {"EPD_EMU_OUTPUT=" + folder, "EPD_EMU_PACING=instant"};
}

constexpr int kClosePipe = -1;  // in place of a signal: the output pipe's reader leaves

// Every way a program ends, for both mistakes whose warning is still being
// counted at the end: the console (where it can still be read) and the log
// both carry it, and the page knows the run is over.
TEST(ProgramEnd, AWarningStillBeingCountedIsPrintedAndLogged) {
  struct Mistake {
    const char *name;
    const char *warning;
  };
  const Mistake mistakes[] = {
      {"forgets-gpio-init", "SPI transfer before wiringPiSPISetup; nothing sent ("},
      {"writes-after-deep-sleep", "byte ignored: the controller is in deep sleep ("},
  };
  struct Ending {
    const char *argument;
    const char *ready;  // the line it prints when it is ready for the stops
    std::vector<int> stops;
    const char *how;  // a regular expression
    bool console = true;
  };
  const Ending endings[] = {
      {"return", nullptr, {}, "exit 0"},
      {"exit", nullptr, {}, "exit 0"},
      {"wait", "waiting", {SIGINT}, "signal 2"},
      {"wait", "waiting", {SIGTERM}, "signal 15"},
      {"wait", "waiting", {SIGHUP}, "signal 1"},
      {"return-while-stopped", nullptr, {}, "exit 0|signal 15"},
      // Its own handlers are its own: SIGHUP stays ignored, SIGTERM its to handle.
      {"keeps-its-handlers", "handlers as set", {SIGHUP, SIGTERM}, "exit 3"},
      {"writes-into-the-pipe", "waiting", {kClosePipe}, "signal 13"},
      {"stderr-pipe-closed", nullptr, {}, "exit 0", false},
  };
  for (const Mistake &mistake : mistakes) {
    for (const Ending &ending : endings) {
      const std::string name = std::string(mistake.name) + "-" + ending.argument + "-" +
                               std::to_string(ending.stops.empty() ? 0 : ending.stops.back());
      SCOPED_TRACE(name);
      const std::string folder = freshFolder() + "/" + name;
      {
        Process program({EPD_STOPPED_PROGRAM, ending.argument, mistake.name}, settingsInto(folder),
                        folder + ".stderr");
        if (ending.ready) {
          const std::string ready = ending.ready;
          ASSERT_EQ(program.lineStartingWith(ready.substr(0, ready.find(' '))), ready);
        }
        for (const int stop : ending.stops) {
          if (stop == kClosePipe) {
            program.closeOutput();
          } else {
            program.signal(stop);
            // A signal left to the program must not end it before the next.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }
        EXPECT_THAT(program.waitForEnd(), ::testing::MatchesRegex(ending.how));
      }
      if (ending.console) {
        EXPECT_THAT(fileText(folder + ".stderr"), HasSubstr(mistake.warning));
      }
      EXPECT_THAT(fileText(folder + "/protocol.log"),
                  HasSubstr(std::string("WARNING: ") + mistake.warning));
      EXPECT_THAT(fileText(folder + "/status.js"), HasSubstr("\"running\": false"));
    }
  }
}

std::vector<std::string> temporariesIn(const std::string &folder) {
  std::vector<std::string> found;
  for (const auto &entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".part-") != std::string::npos) found.push_back(name);
  }
  return found;
}

// A stop signal that arrives while the program returns from main meets the
// exit-time finishing of the outputs; run often enough to meet it.
TEST(ProgramEnd, AStopAsTheProgramReturnsFinishesTheOutputsOnce) {
  constexpr int kRuns = 40;
  const std::string base = freshFolder();
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(run);
    const std::string folder = base + "/run-" + std::to_string(run);
    {
      Process program({EPD_STOPPED_PROGRAM, "return-while-stopped", "writes-after-deep-sleep"},
                      settingsInto(folder), folder + ".stderr");
      EXPECT_THAT(program.waitForEnd(), ::testing::MatchesRegex("exit 0|signal 15"));
    }
    EXPECT_THAT(fileText(folder + "/status.js"), HasSubstr("\"running\": false"));
    EXPECT_THAT(temporariesIn(folder), ::testing::IsEmpty());
  }
}

// Names made or renamed in a folder, as they come.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string &folder)
      : fd_(inotify_init1(IN_CLOEXEC)),
        watch_(inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO)) {}
  ~FolderWatch() { close(fd_); }
  FolderWatch(const FolderWatch &) = delete;
  FolderWatch &operator=(const FolderWatch &) = delete;

  // Blocks until `count` names have come since the watch began; false past
  // the deadline.
  bool waitForNames(int count) {
    alignas(inotify_event) char events[4096];
    pollfd ready{fd_, POLLIN, 0};
    const int deadlineMs =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kDeadline).count());
    while (seen_ < count) {
      if (watch_ < 0 || poll(&ready, 1, deadlineMs) != 1) return false;
      const ssize_t got = read(fd_, events, sizeof events);
      for (ssize_t at = 0; at < got && seen_ < count;) {
        const auto *event = reinterpret_cast<const inotify_event *>(events + at);
        ++seen_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return true;
  }

 private:
  int fd_;
  int watch_;
  int seen_ = 0;
};

// A stop as the outputs begin, at each of the first files the run makes
// (its claim on the folder, its reserved status, the status, the page, ...):
// the run finishes what it began, so the page is told that the run is over and
// no temporary is left.
TEST(ProgramEnd, AStopAsTheOutputsBeginFinishesThem) {
  constexpr int kFirstNames = 8;
  const std::string base = freshFolder();
  for (int names = 1; names <= kFirstNames; ++names) {
    SCOPED_TRACE(names);
    const std::string folder = base + "/after-" + std::to_string(names);
    fs::create_directories(folder);
    FolderWatch watch(folder);
    Process program({EPD_STOPPED_PROGRAM, "wait", "none"}, settingsInto(folder),
                    folder + ".stderr");
    ASSERT_TRUE(watch.waitForNames(names));
    program.signal(SIGTERM);
    EXPECT_EQ(program.waitForEnd(), "signal 15");
    EXPECT_THAT(fileText(folder + "/status.js"), HasSubstr("\"running\": false"));
    EXPECT_THAT(temporariesIn(folder), ::testing::IsEmpty());
  }
}

// During a long pause (in real time) the log already holds everything before
// it, the warning still being counted included, each line whole; a kill in the
// pause leaves it so.
TEST(ProgramEnd, TheLogIsCompleteDuringAPauseAndAfterAKillInIt) {
  const std::string folder = freshFolder() + "/pause";
  const std::string warning = "WARNING: SPI transfer before wiringPiSPISetup; nothing sent (";
  Process program({EPD_STOPPED_PROGRAM, "pauses", "forgets-gpio-init"},
                  {"EPD_EMU_OUTPUT=" + folder, "EPD_EMU_PACING=realtime"}, folder + ".stderr");
  ASSERT_TRUE(program.printed("pausing"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::string log;
  while ((log = fileText(folder + "/protocol.log")).find(warning) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_THAT(log, HasSubstr(warning));
  EXPECT_EQ(log.back(), '\n');
  program.signal(SIGKILL);
  EXPECT_EQ(program.waitForEnd(), "signal 9");
  EXPECT_EQ(fileText(folder + "/protocol.log"), log);
}

bool isWholePng(const fs::path &path) {
  support::GrayPicture picture;
  return support::readGrayPng(path.string(), picture) && picture.width > 0;
}

// An earlier run of two pages in the folder, for the next run to clear.
void leaveAnEarlierRun(const std::string &folder) {
  ::testing::internal::CaptureStderr();
  Outputs earlier(settingsFor(folder));
  for (int i = 0; i < kRefreshesPerPage + 10; ++i) {
    earlier.refreshed(refreshOf(RefreshKind::Full, 0xF7, i * 10, i * 10 + 5));
  }
  ::testing::internal::GetCapturedStderr();
}

// Killed (no chance to clean up) as it starts, while it clears the earlier
// run, or while it writes its pictures, the demo leaves only whole pictures
// and whole pages under the real names, and no page links a missing picture.
TEST(ProgramEnd, AKilledRunLeavesNoHalfWrittenFile) {
  constexpr int kRuns = 24;
  const std::string base = freshFolder();
  int pictures = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::string folder = base + "/run-" + std::to_string(run);
    leaveAnEarlierRun(folder);
    {
      Process demo({EPD_DEMO_PROGRAM},
                   {"EPD_EMU_OUTPUT=" + folder, "EPD_EMU_PACING=instant", "EPD_EMU_SCALE=8"},
                   folder + ".stderr");
      if (run % 2 == 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(run * 250));
      } else {
        // From the first picture on, across the writing of the second (large
        // at this scale).
        while (fileText(folder + ".stderr").find("refresh 1 ") == std::string::npos) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(run * 3 / 2));
      }
      demo.signal(SIGKILL);
      EXPECT_EQ(demo.waitForEnd(), "signal 9");
    }
    EXPECT_THAT(missingLinks(folder), ::testing::IsEmpty());
    std::error_code noFolderYet;
    for (const auto &entry : fs::directory_iterator(folder, noFolderYet)) {
      const std::string name = entry.path().filename().string();
      SCOPED_TRACE(entry.path().string());
      if (name.rfind("glass-", 0) == 0) {
        EXPECT_TRUE(isWholePng(entry.path()));
        ++pictures;
      }
      if (name == "index.html") {
        EXPECT_THAT(fileText(entry.path()), HasSubstr("</html>"));
      }
    }
  }
  EXPECT_GE(pictures, kRuns / 2);
}

// In real-time pacing the demo sleeps out its 3 s pause after the first
// picture; stopped then, it ends well before the pause would have.
TEST(ProgramEnd, AStopDuringAPacedPauseEndsTheProgramWithoutSleepingItOut) {
  const std::string folder = freshFolder() + "/paced";
  Process demo({EPD_DEMO_PROGRAM}, {"EPD_EMU_OUTPUT=" + folder, "EPD_EMU_PACING=realtime"},
               folder + ".stderr");
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (fileText(folder + "/protocol.log").find("0x10 deep sleep") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto stopped = std::chrono::steady_clock::now();
  demo.signal(SIGTERM);
  EXPECT_EQ(demo.waitForEnd(), "signal 15");
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(2));
  EXPECT_THAT(fileText(folder + "/status.js"), HasSubstr("\"running\": false"));
}

// Stopped in real time while a full refresh (2 s) runs, the run names the
// refresh as interrupted, in the log and on the page.
TEST(ProgramEnd, ARefreshStoppedHalfwayIsNamedAsInterrupted) {
  const std::string folder = freshFolder() + "/refresh";
  Process program({EPD_STOPPED_PROGRAM, "refreshes", "none"},
                  {"EPD_EMU_OUTPUT=" + folder, "EPD_EMU_PACING=realtime"}, folder + ".stderr");
  ASSERT_TRUE(program.printed("refreshing"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  program.signal(SIGTERM);
  EXPECT_EQ(program.waitForEnd(), "signal 15");
  const std::string log = fileText(folder + "/protocol.log");
  const std::string lastLine = log.substr(log.rfind('\n', log.size() - 2) + 1);
  EXPECT_THAT(lastLine, HasSubstr(" s] interrupted: the run ended "));
  EXPECT_THAT(lastLine,
              ::testing::EndsWith(
                  " ms into the 3500.000 ms full refresh (0x22 F7), which never finished\n"));
  EXPECT_THAT(fileText(folder + "/index.html"), HasSubstr("Refresh 1 interrupted: the run ended"));
}

// Stopped while the panel runs a full refresh of a black frame, the run
// leaves the panel as the refresh leaves it, powered as it stays: the next run
// starts from black glass over the black memory, not from the glass before.
TEST(ProgramEnd, ARefreshStoppedHalfwayLeavesTheGlassItShowsForTheNextRun) {
  for (const int stop : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(stop);
    const std::string folder = freshFolder() + "/stopped-" + std::to_string(stop);
    Process program({EPD_STOPPED_PROGRAM, "refreshes", "none"},
                    {"EPD_EMU_OUTPUT=" + folder, "EPD_EMU_PACING=realtime", "EPD_EMU_FULL_MS=8000"},
                    folder + ".stderr");
    ASSERT_THAT(
        waitForText(folder + "/protocol.log", "busy for 8000.000 ms: full refresh", kDeadline),
        HasSubstr("busy for 8000.000 ms: full refresh"));
    program.signal(stop);
    EXPECT_EQ(program.waitForEnd(), "signal " + std::to_string(stop));
    ASSERT_THAT(fileText(folder + "/protocol.log"), HasSubstr("which never finished"));

    PanelSnapshot kept;
    std::string why;
    ASSERT_EQ(readPanelState(folder + "/panel-state.bin", kept, why), PanelStateRead::Restored)
        << why;
    EXPECT_EQ(kept.rest, PanelRest::Awake);
    int whiteBytes = 0;
    for (int line = 0; line < kLines; ++line) {
      for (int byte = 0; byte < kBytesPerLine; ++byte) {
        whiteBytes += kept.glass.sources[line * kSourceLineBytes + byte] != kBlack;
      }
    }
    EXPECT_EQ(whiteBytes, 0);
  }
}

// Under a limit on the size of its files (`ulimit -f`), a program on the
// emulator is not ended: each file the limit keeps out is told once, as on a
// full disk, and the run goes on to its end, leaving no temporary and a page
// that knows the run is over.
TEST(ProgramEnd, AFileSizeLimitFailsTheWritesLikeAFullDisk) {
  const std::string folder = freshFolder() + "/limited";
  // Through a pipe, which the limit does not hold to a size.
  Process program({EPD_STOPPED_PROGRAM, "file-size-limited", "none"}, settingsInto(folder), "");
  const std::string told = program.rest();
  EXPECT_EQ(program.waitForEnd(), "exit 0");
  const std::string keptOut[] = {
      "cannot write " + folder + "/protocol.log: File too large; the protocol log stops here",
      "cannot write the index page " + folder + "/index.html: File too large",
      "): cannot write picture " + folder + "/glass-001-full.png: File too large",
      "the panel's state is not kept for the next run: " + folder +
          "/panel-state.bin: File too large",
  };
  for (const std::string &line : keptOut) {
    std::size_t times = 0;
    for (std::size_t at = told.find(line); at != std::string::npos; at = told.find(line, at + 1)) {
      ++times;
    }
    EXPECT_EQ(times, 1u) << line;
  }
  const std::string log = fileText(folder + "/protocol.log");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), '\n');
  EXPECT_THAT(fileText(folder + "/status.js"), HasSubstr("\"running\": false"));
  EXPECT_THAT(temporariesIn(folder), ::testing::IsEmpty());
}

TEST(ProgramEnd, ASecondRunIntoAFolderInUseSaysSoAndWritesNothing) {
  const std::string folder = freshFolder() + "/shared";
  Process first({EPD_STOPPED_PROGRAM, "wait", "forgets-gpio-init"}, settingsInto(folder),
                folder + "-first.stderr");
  ASSERT_TRUE(first.printed("waiting"));
  const std::string logBefore = fileText(folder + "/protocol.log");
  {
    Process second({EPD_STOPPED_PROGRAM, "return", "writes-after-deep-sleep"}, settingsInto(folder),
                   folder + "-second.stderr");
    EXPECT_EQ(second.waitForEnd(), "exit 0");
  }
  const std::string told = fileText(folder + "-second.stderr");
  EXPECT_THAT(told,
              HasSubstr("epd-emulator: output folder '" + folder + "' is in use by process "));
  EXPECT_THAT(told, HasSubstr("epd-emulator: no output files, pacing instant, link kernel-cs\n"));
  EXPECT_EQ(fileText(folder + "/protocol.log"), logBefore);
  EXPECT_FALSE(fs::exists(folder + "/glass-001-full.png"));
}

// A second run that asks to be told of board failures is given the holder,
// by its program's name, as its failure, and the console keeps quiet of it.
TEST(ProgramEnd, ASecondRunThatHearsBoardFailuresIsToldWhoHoldsTheFolder) {
  const std::string folder = freshFolder() + "/shared";
  Process first({EPD_STOPPED_PROGRAM, "wait", "none"}, settingsInto(folder),
                folder + "-first.stderr");
  ASSERT_TRUE(first.printed("waiting"));
  Process second({EPD_STOPPED_PROGRAM, "return", "asks-to-be-told"}, settingsInto(folder),
                 folder + "-second.stderr");
  EXPECT_EQ(second.lineStartingWith("board failure: "),
            "board failure: the emulator's output folder " + folder + " is in use by " +
                processNameOf(EPD_STOPPED_PROGRAM, EPD_TEST_EMULATOR) + " (pid " +
                std::to_string(first.pid()) +
                "): wait for it or choose another with EPD_EMU_OUTPUT");
  EXPECT_EQ(second.waitForEnd(), "exit 0");
  EXPECT_EQ(fileText(folder + "-second.stderr"),
            "epd-emulator: no output files, pacing instant, link kernel-cs\n");
}

}  // namespace
}  // namespace tests
