// What a user sees when the Pi's devices are missing or are not what they
// should be: a -1 and one clear line on standard error, never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "panel_wiring.h"
#include "text_files.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

using ::testing::HasSubstr;
using tests::linesOf;

// Gives each test three paths that fail in different ways: a directory, a regular text file inside
// it, and a name in it that is never created. The tests point EPD_GPIO_CHIP or EPD_SPI_DEVICE at
// them.
class SetupFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named for this process: CTest runs the cases side by side.
    const std::string dir = ::testing::TempDir() + "linux_board_test-" + std::to_string(::getpid());
    ::mkdir(dir.c_str(), 0700);
    directory_ = dir;
    regularFile_ = dir + "/not-a-device";
    std::ofstream(regularFile_) << "plain text\n";
    missing_ = dir + "/no-such-device";
  }
  // The variables belong to the whole process, so a path left set would reach the next test run in
  // it.
  void TearDown() override {
    ::unsetenv("EPD_GPIO_CHIP");
    ::unsetenv("EPD_SPI_DEVICE");
    // The file goes first, since rmdir removes only an empty directory.
    std::remove(regularFile_.c_str());
    ::rmdir(directory_.c_str());
  }

  std::string directory_;
  std::string regularFile_;
  std::string missing_;
};

struct FailureRow {
  const char *what;
  std::string path;
  // Every part must occur in the one line printed; the order of the parts is not checked.
  std::vector<std::string> lineHas;
};

TEST_F(SetupFailures, GpioSetupReturnsMinusOneWithOneLineNamingTheChip) {
  const FailureRow rows[] = {
      {"missing",
       missing_,
       {"no " + missing_, "No such file or directory", "Raspberry Pi", "EPD_GPIO_CHIP"}},
      {"regular file", regularFile_, {regularFile_ + " is not a GPIO chip"}},
      {"directory", directory_, {"cannot open " + directory_, "Is a directory"}},
  };
  for (const FailureRow &row : rows) {
    ::setenv("EPD_GPIO_CHIP", row.path.c_str(), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(wiringPiSetup(), -1) << row.what;
    const auto lines = linesOf(::testing::internal::GetCapturedStderr());
    // This must be an ASSERT, because lines[0] below would read past the end of an empty vector. A
    // failure ends the test, so later rows are not tried.
    ASSERT_EQ(lines.size(), 1u) << row.what;
    for (const std::string &part : row.lineHas) EXPECT_THAT(lines[0], HasSubstr(part)) << row.what;
  }
}

TEST_F(SetupFailures, SpiSetupReturnsMinusOneWithOneLineNamingTheDevice) {
  const FailureRow rows[] = {
      {"missing", missing_, {"no " + missing_, "No such file or directory", "raspi-config"}},
      {"regular file", regularFile_, {regularFile_ + " is not an SPI device"}},
      {"directory", directory_, {"cannot open " + directory_, "Is a directory"}},
  };
  // Each row sets the variable anew, overwriting the last path, and captures standard error on its
  // own, so one row's message cannot count towards another's.
  for (const FailureRow &row : rows) {
    ::setenv("EPD_SPI_DEVICE", row.path.c_str(), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(wiringPiSPISetup(EPD_SPI_CHANNEL, EPD_SPI_CLOCK_HZ), -1) << row.what;
    const auto lines = linesOf(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), 1u) << row.what;
    for (const std::string &part : row.lineHas) EXPECT_THAT(lines[0], HasSubstr(part)) << row.what;
  }
}

TEST_F(SetupFailures, SpiChannelNamesItsDeviceUnlessTheEnvironmentDoes) {
  struct stat existing {};
  // The case needs the device to be absent. On a machine that has it, the set-up could succeed, so
  // the test is skipped there.
  if (::stat("/dev/spidev0.1", &existing) == 0) GTEST_SKIP() << "this machine has /dev/spidev0.1";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(wiringPiSPISetup(1, EPD_SPI_CLOCK_HZ), -1);
  // Channel 1 becomes the last digit of the device name. The space after it in the expected text
  // makes sure the name ends there.
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("no /dev/spidev0.1 "));
}

// The failed set-up happens in the test process, and the death-test child inherits that state.
// Only the child exits with 1. The pattern is anchored at both ends, so the child may print this
// one line and nothing else.
TEST_F(SetupFailures, PinCallsAfterAFailedSetupStopTheProgramAtTheFirst) {
  ::setenv("EPD_GPIO_CHIP", missing_.c_str(), 1);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(wiringPiSetup(), -1);
  ::testing::internal::GetCapturedStderr();

  // Without its lines, a panel could only be sent bytes blind.
  EXPECT_EXIT(pinMode(PIN_CS, OUTPUT), ::testing::ExitedWithCode(1),
              "^epaper board: the panel's lines cannot be reached: wiringPiSetup has not opened "
              "a GPIO chip; stopping before sending anything to the panel\n$");
}

// The message of the failed set-up is captured and dropped first, so the count below covers the
// transfers alone.
TEST_F(SetupFailures, TransfersOnAChannelWhoseSetUpFailedLeaveTheBufferAndSayItOnce) {
  ::setenv("EPD_SPI_DEVICE", missing_.c_str(), 1);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(wiringPiSPISetup(EPD_SPI_CHANNEL, EPD_SPI_CLOCK_HZ), -1);
  ::testing::internal::GetCapturedStderr();

  // A known value, compared again after both transfers: a failed transfer must not store anything
  // in the caller's buffer.
  unsigned char byte = 0xA5;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(wiringPiSPIDataRW(0, &byte, 1), -1);
  // The second transfer fails like the first but prints nothing, which is why two calls leave one
  // line.
  EXPECT_EQ(wiringPiSPIDataRW(0, &byte, 1), -1);
  const auto lines = linesOf(::testing::internal::GetCapturedStderr());
  EXPECT_EQ(byte, 0xA5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "epaper board: SPI channel 0: its set-up failed (see above); ignoring transfers on it");
}

}  // namespace
