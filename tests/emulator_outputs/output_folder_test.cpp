// Where the outputs go, and what happens when they cannot go there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "output_names.h"
#include "output_test_support.h"
#include "panel_terms.h"
#include "png_file.h"
#include "replaced_file.h"

namespace tests {
namespace {

using namespace emulator;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Everything an emulated run tells its outputs, once.
void feedOneOfEach(Outputs &outputs) {
  outputs.lineChanged(10, Line::ChipSelect, false);
  outputs.spiByte(20, 0x12, 8000000);
  outputs.logged(commandOf(30, 0x12));
  outputs.warned({40, WarningKind::NoWaveform});
  outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 50, 60));
  outputs.flush();
}

TEST(OutputFolder, NoFolderNoOutputs) {
  Settings settings;
  settings.trace = true;
  EXPECT_EQ(Outputs(settings).count(), 0u);
}

TEST(OutputFolder, MissingFoldersAreCreated) {
  const std::string folder = freshFolder() + "/run/today";
  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder, true));
    feedOneOfEach(outputs);
  }
  ::testing::internal::GetCapturedStderr();
  for (const char *file : {"glass-001-full.png", "index.html", "protocol.log", "trace.vcd"}) {
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + file)) << file;
  }
}

TEST(OutputFolder, AFolderThatCannotBeMadeIsReportedOnceAndNothingIsWritten) {
  const std::string parent = freshFolder();
  std::ofstream(parent + "/plain-file") << "not a folder\n";
  const std::string folder = parent + "/plain-file/output";

  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder, true));
    EXPECT_EQ(outputs.count(), 0u);
    feedOneOfEach(outputs);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "epd-emulator: cannot use output folder '" + folder +
                "': Not a directory; no pictures, log or trace are written\n");
}

// A file system of a few kilobytes, mounted over a fresh folder for the test.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::string &folder) : folder_(folder) {
    const std::string options = "size=" + std::to_string(kBytes);
    mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount(folder_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  static constexpr int kBytes = 48 * 1024;
  std::string folder_;
  bool mounted_ = false;
};

// A full disk: each file's first failure is told with the path and the reason,
// the run goes on, and no picture or page is left half-written. The trace
// stops early, leaving room for the pictures; the log ends with a whole line;
// the page learns that the run is over.
TEST(OutputFolder, AFullDiskIsReportedOnceAndLeavesNoHalfWrittenFile) {
  const std::string folder = freshFolder();
  SmallFileSystem disk(folder);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";

  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder, true, 4));
    for (int i = 0; i < 40; ++i) {
      Glass glass = whiteGlass();
      for (int line = 0; line < kLines; line += 2)
        paintBlack(glass, line, (line * 7 + i) % kMemoryColumns);
      feedOneOfEach(outputs);
      for (int line = 0; line < 40; ++line) outputs.logged(commandOf(90, 0x24));
      outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 100 + i, 200 + i, glass));
    }
  }
  std::vector<std::string> failures;
  for (const std::string &line : linesOf(::testing::internal::GetCapturedStderr())) {
    if (line.find(folder + "/protocol.log") != std::string::npos ||
        line.find(folder + "/trace.vcd") != std::string::npos) {
      failures.push_back(line);
    }
  }
  EXPECT_THAT(failures,
              ::testing::UnorderedElementsAre(
                  "epd-emulator: cannot write " + folder +
                      "/protocol.log: No space left on device; the protocol log stops here",
                  "epd-emulator: " + folder +
                      "/trace.vcd: the trace stops here, as the disk is nearly full: what is left "
                      "of it is kept for the pictures and the log"));
  for (const char *grown : {"/protocol.log", "/trace.vcd"}) {
    const std::string text = fileText(folder + grown);
    EXPECT_TRUE(text.empty() || text.back() == '\n') << grown << " ends mid-line";
  }
  EXPECT_EQ(fileText(folder + "/status.js"),
            "epdRunStatus({\"refreshes\": 80, \"running\": false});\n");
  int pictures = 0;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(name.find(".part-"), std::string::npos) << "a temporary is left";
    if (entry.path().extension() == ".png") {
      support::GrayPicture picture;
      EXPECT_TRUE(support::readGrayPng(entry.path().string(), picture));
      ++pictures;
    }
    if (name == "index.html") {
      EXPECT_THAT(fileText(entry.path().string()), HasSubstr("</html>"));
    }
  }
  EXPECT_GT(pictures, 0);
}

// Planted symlinks under the outputs' names are replaced by the outputs, and
// what they pointed at is left as it was.
TEST(OutputFolder, SymlinksUnderTheOutputsNamesAreReplacedNotFollowed) {
  const std::string folder = freshFolder();
  const std::string target = folder + "-target";
  std::ofstream(target) << "keep me\n";
  const char *names[] = {"protocol.log", "trace.vcd",          "index.html",
                         "status.js",    "glass-001-full.png", ".emulator.lock"};
  for (const char *name : names) std::filesystem::create_symlink(target, folder + "/" + name);

  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder, true));
    feedOneOfEach(outputs);
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(fileText(target), "keep me\n");
  for (const char *name : names) {
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/" + name)))
        << name;
  }
  EXPECT_THAT(fileText(folder + "/protocol.log"), HasSubstr("0x12 software reset"));
}

// The tag of the first temporary that `write` creates in `folder`, as the
// folder's watcher sees it made.
unsigned long long tagOfTemporaryMadeBy(const std::string &folder, const std::string &fileName,
                                        const std::function<void()> &write) {
  const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  inotify_add_watch(watcher, folder.c_str(), IN_CREATE);
  write();
  alignas(inotify_event) char events[4096];
  const ssize_t got = read(watcher, events, sizeof events);
  close(watcher);
  const std::string before = names::temporary(fileName, 0);
  const std::string mark = before.substr(0, before.size() - 1);
  for (ssize_t at = 0; at < got;) {
    const auto *event = reinterpret_cast<const inotify_event *>(events + at);
    const std::string name = event->len ? event->name : "";
    if (name.rfind(mark, 0) == 0) return std::stoull(name.substr(mark.size()), nullptr, 16);
    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
  }
  ADD_FAILURE() << "no temporary seen for " << fileName;
  return 0;
}

// A file or symlink already under the name the next temporary would take is
// left as it is, never opened, followed or cut: the write takes another name.
TEST(OutputFolder, ANameInTheWayOfATemporaryIsNeverOpened) {
  const std::string folder = freshFolder();
  const std::string outside = folder + "-outside";
  const struct {
    const char *kind;
    bool symlink;
    bool growing;  // the log's and the trace's way: an empty file put in place
  } cases[] = {
      {"file, whole write", false, false},
      {"symlink, whole write", true, false},
      {"file, growing file", false, true},
      {"symlink, growing file", true, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    std::ofstream(outside) << "keep me\n";
    const auto write = [&](const std::string &name) {
      const std::string path = folder + "/" + name;
      if (c.growing) {
        const int fd = replaceWithEmptyFile(path);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "new\n", 4), 4);
        close(fd);
      } else {
        EXPECT_TRUE(replaceFile(path, "new\n", nullptr));
      }
    };
    const unsigned long long tag =
        tagOfTemporaryMadeBy(folder, "first.txt", [&] { write("first.txt"); });
    const std::string inTheWay = folder + "/" + names::temporary("second.txt", tag + 1);
    if (c.symlink) {
      std::filesystem::create_symlink(outside, inTheWay);
    } else {
      std::ofstream(inTheWay) << "keep me\n";
    }
    write("second.txt");
    EXPECT_EQ(fileText(folder + "/second.txt"), "new\n");
    EXPECT_EQ(fileText(c.symlink ? outside : inTheWay), "keep me\n");
    EXPECT_EQ(std::filesystem::is_symlink(inTheWay), c.symlink);
    std::filesystem::remove(inTheWay);
  }
}

// A run killed mid-write leaves a temporary behind; the next run clears it
// (a symlink is removed, not followed), and nothing else of the user's.
TEST(OutputFolder, TemporariesOfAKilledRunAreRemoved) {
  const std::string folder = freshFolder();
  const std::string outside = folder + "-outside";
  std::ofstream(outside) << "keep me\n";
  const char *left[] = {".glass-002-full.png.part-1a2b3c", ".status.js.part-ff",
                        // with no name before the mark, as earlier versions could leave
                        "..part-9e0d"};
  for (const char *name : left) std::ofstream(folder + "/" + name) << "half";
  std::filesystem::create_symlink(outside, folder + "/.index.html.part-77");
  const char *mine[] = {"notes.txt", ".notes.part-of-it", "index.html.part-1"};
  for (const char *name : mine) std::ofstream(folder + "/" + name) << "mine";
  ::testing::internal::CaptureStderr();
  { Outputs outputs(settingsFor(folder)); }
  ::testing::internal::GetCapturedStderr();
  for (const char *name : left) EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::symlink_status(folder + "/.index.html.part-77")));
  EXPECT_EQ(fileText(outside), "keep me\n");
  for (const char *name : mine) EXPECT_EQ(fileText(folder + "/" + name), "mine") << name;
}

// A picture that cannot be written (here a folder stands under its name) is
// said on the page, not linked.
TEST(OutputFolder, APictureThatCannotBeWrittenIsNotLinked) {
  const std::string folder = freshFolder();
  std::filesystem::create_directories(folder + "/glass-002-full.png/kept");
  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder));
    for (int i = 0; i < 3; ++i) {
      outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, i * 10, i * 10 + 5));
    }
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(missingLinks(folder), ::testing::IsEmpty());
  const std::string page = fileText(folder + "/index.html");
  EXPECT_THAT(page, HasSubstr("src=\"glass-003-full.png\""));
  EXPECT_THAT(page, HasSubstr("Its pictures could not be written."));
}

TEST(OutputFolder, PicturesThatCannotBeWrittenAreReportedAndTheRunGoesOn) {
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  Outputs outputs(settingsFor(folder));
  std::filesystem::remove_all(folder);
  outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 1000000000, 3000000000));
  outputs.refreshed(refreshOf(RefreshKind::Fast, 0xC7, 4000000000, 5500000000));
  const std::vector<std::string> lines = linesOf(::testing::internal::GetCapturedStderr());

  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], StartsWith("epd-emulator: refresh 1 (full, t=1.00 s): cannot write "
                                   "picture " +
                                   folder + "/glass-001-full.png: "));
  EXPECT_THAT(lines[1],
              StartsWith("epd-emulator: cannot write the index page " + folder + "/index.html"));
  EXPECT_THAT(lines[2], StartsWith("epd-emulator: refresh 2 (fast, t=4.00 s): cannot write "
                                   "picture " +
                                   folder + "/glass-002-fast.png: "));
  EXPECT_THAT(lines[2], HasSubstr("No such file or directory"));
}

}  // namespace
}  // namespace tests
