// Where the outputs go, and what happens when they cannot go there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "output_test_support.h"

namespace epdemu::testing {
namespace {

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

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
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

// A full disk: the first failure is told, with the file and the reason, and
// the run goes on.
TEST(OutputFolder, AFileThatCannotBeWrittenIsReportedOnce) {
  struct Case {
    const char *file;
    const char *stops;
  };
  const Case cases[] = {{"protocol.log", "the protocol log stops here"},
                        {"trace.vcd", "the trace stops here"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    const std::string folder = freshFolder();
    const std::string path = folder + "/" + c.file;
    std::filesystem::create_symlink("/dev/full", path);

    ::testing::internal::CaptureStderr();
    {
      Outputs outputs(settingsFor(folder, true));
      feedOneOfEach(outputs);
      feedOneOfEach(outputs);
    }
    std::vector<std::string> failures;
    for (const std::string &line : linesOf(::testing::internal::GetCapturedStderr())) {
      if (line.find("cannot") != std::string::npos) failures.push_back(line);
    }
    EXPECT_EQ(failures, std::vector<std::string>{"epd-emulator: cannot write " + path +
                                                 ": No space left on device; " + c.stops});
    EXPECT_TRUE(std::filesystem::exists(folder + "/glass-002-full.png"));
  }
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
}  // namespace epdemu::testing
