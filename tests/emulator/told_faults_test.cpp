// The emulator's faults as a C program that asks to be told of board failures
// meets them through the driver: the fault it reads afterwards, the board's
// line where it is a board failure, and whether anything crossed the panel's
// lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "2in13_epd.h"
#include "board_failure.h"
#include "epd_report.h"
#include "folder_claim.h"
#include "output_test_support.h"
#include "panel_emulator.h"
#include "told_program.h"

namespace {

using emulator::panel;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Counts every level the board drives on the panel's lines, and every byte.
class WireWatch : public emulator::Recorder {
 public:
  explicit WireWatch(int &seen) : seen_(seen) {}
  void lineChanged(std::uint64_t, emulator::Line line, bool) override {
    if (line != emulator::Line::Busy) ++seen_;
  }
  void spiByte(std::uint64_t, std::uint8_t, std::uint32_t) override { ++seen_; }

 private:
  int &seen_;
};

emulator::Faults faultsNamed(const char *names) {
  setenv("EPD_EMU_FAULT", names, 1);
  const emulator::Faults faults = emulator::Faults::fromEnvironment();
  unsetenv("EPD_EMU_FAULT");
  return faults;
}

// A panel powered on into `folder` (none: no files), its lines watched.
void powerOnWatched(const std::string &folder, const emulator::Faults &faults, int &seen) {
  emulator::Settings settings;
  settings.outputDir = folder;
  panel().powerOn(settings, faults);
  panel().attachRecorder(std::make_unique<WireWatch>(seen));
}

class ToldFaults : public ::testing::Test {
 protected:
  void TearDown() override {
    epd_board_report_failures(0);
    EPD_Fault_Clear();
  }
};

TEST_F(ToldFaults, EachFaultIsReadAsItsKindAndABoardFailureSendsNothing) {
  struct Case {
    const char *fault;  // EPD_EMU_FAULT
    bool folderHeld;    // another run holds the output folder
    EPD_Fault kind;
    bool boardFailure;
  };
  const Case cases[] = {
      {"", false, EPD_FAULT_NONE, false},
      {"setup-fails", false, EPD_FAULT_BOARD_SETUP, false},
      {"no-panel", false, EPD_FAULT_NO_ANSWER, false},
      {"busy-stuck", false, EPD_FAULT_BUSY_STUCK, false},
      {"", true, EPD_FAULT_BOARD, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.fault) + (c.folderHeld ? "folder held" : ""));
    const std::string folder = tests::freshFolder();
    std::unique_ptr<emulator::FolderClaim> otherRun;
    if (c.folderHeld) otherRun = emulator::FolderClaim::take(folder);
    int seen = 0;
    powerOnWatched(c.folderHeld ? folder : "", faultsNamed(c.fault), seen);

    initialiseAndShowWhiteAskingToBeTold();

    EXPECT_EQ(EPD_Fault_Get(), c.kind);
    const char *line = epd_board_failure();
    if (!c.boardFailure) {
      EXPECT_EQ(line, nullptr) << line;
      EXPECT_GT(seen, 0) << "the bytes went out";
      continue;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_THAT(line, StartsWith("the emulator's output folder " + folder + " is in use by "));
    EXPECT_THAT(line, EndsWith(" (pid " + std::to_string(getpid()) +
                               "): wait for it or choose another with EPD_EMU_OUTPUT"));
    EXPECT_EQ(seen, 0) << "the board drove a line or sent a byte after it failed";
    EXPECT_EQ(panel().counters().commandBytes + panel().counters().dataBytes, 0u);
    EXPECT_TRUE(panel().refreshes().empty());
  }
}

// Cleared, the failure leaves the next set-up to try the folder again: held
// still, it fails the same way; free, the run writes its files there.
TEST_F(ToldFaults, AClearedFolderFailureTriesTheFolderAgainAtTheNextSetUp) {
  const std::string folder = tests::freshFolder();
  auto otherRun = emulator::FolderClaim::take(folder);
  int seen = 0;
  powerOnWatched(folder, {}, seen);
  initialiseAndShowWhiteAskingToBeTold();
  ASSERT_EQ(EPD_Fault_Get(), EPD_FAULT_BOARD);

  initialiseAndShowWhiteAskingToBeTold();
  EXPECT_EQ(EPD_Fault_Get(), EPD_FAULT_BOARD);
  EXPECT_THAT(epd_board_failure(), StartsWith("the emulator's output folder " + folder));
  EXPECT_EQ(panel().counters().commandBytes + panel().counters().dataBytes, 0u);

  otherRun.reset();
  initialiseAndShowWhiteAskingToBeTold();
  EXPECT_EQ(EPD_Fault_Get(), EPD_FAULT_NONE) << epd_board_failure();
  EXPECT_EQ(panel().refreshes().size(), 1u);
  panel().flush();
  EXPECT_TRUE(std::filesystem::exists(folder + "/glass-001-full.png"));
}

// A program that did not ask goes on as before: one line, no files, and the
// panel driven all the same.
TEST_F(ToldFaults, AProgramThatDidNotAskRunsWithoutFilesOnAHeldFolder) {
  const std::string folder = tests::freshFolder();
  auto otherRun = emulator::FolderClaim::take(folder);
  int seen = 0;
  powerOnWatched(folder, {}, seen);
  ::testing::internal::CaptureStderr();
  epd_board_report_failures(0);
  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_WhiteScreen_White();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "epd-emulator: output folder '" + folder + "' is in use by process " +
                std::to_string(getpid()) +
                "; this run writes no files there (choose another with EPD_EMU_OUTPUT)\n");
  EXPECT_EQ(EPD_Fault_Get(), EPD_FAULT_NONE);
  EXPECT_EQ(epd_board_failure(), nullptr);
  EXPECT_EQ(panel().refreshes().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder + "/glass-001-full.png"));
}

}  // namespace
