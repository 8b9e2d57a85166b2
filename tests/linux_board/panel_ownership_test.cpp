// A second program that finds the panel held says by whom, in one line, and
// stops before anything reaches the panel.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "2in13_epd.h"
#include "board_failure.h"
#include "epd_report.h"
#include "on_fake_kernel.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

using namespace tests;
using ::testing::ExitedWithCode;

constexpr unsigned kResetLine = 17;
constexpr unsigned kDataCommandLine = 25;
constexpr char kStopped[] = "; stopping before sending anything to the panel\n";

// The death-test child is the second run: this process, its parent, the first.
class PanelOwnership : public OnFakeKernel {
 public:
  // The first run as far as the driver's set-up claims the panel's lines.
  void claimLinesAsTheFirstRun() { setUpPanelPins(); }
  // The first run as far as its SPI set-up takes the device's lock.
  void openSpiAsTheFirstRun() {
    ASSERT_EQ(wiringPiSetup(), 0);
    ASSERT_GE(wiringPiSPISetup(EPD_SPI_CHANNEL, EPD_SPI_CLOCK_HZ), 0);
  }

 protected:
  // The first run ends: whatever it held is let go.
  void endFirstRun() {
    devices_.reset();
    devices_ = std::make_unique<FakeDevices>(kernel_, ::testing::TempDir());
  }

  static std::string inUseByThisProcess() {
    std::string command;
    std::getline(std::ifstream("/proc/self/comm"), command);
    return "epaper board: the panel is in use by " + command + " (pid " +
           std::to_string(::getpid()) + "), stop it first" + kStopped;
  }
};

// The demo's first phase: everything the second run would send.
void runFirstPhase() {
  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_WhiteScreen_White();
  EPD_DeepSleep();
}

struct HeldRow {
  const char *what;
  std::function<void(PanelOwnership &, FakeKernel &)> hold;
  std::string line;
};

TEST_F(PanelOwnership, ASecondRunSaysWhoHoldsThePanelAndSendsNothing) {
  const std::string chip = kernel_.chipPath;
  const HeldRow rows[] = {
      {"our first run holds the panel's lines",
       [](PanelOwnership &test, FakeKernel &) { test.claimLinesAsTheFirstRun(); },
       inUseByThisProcess()},
      {"our first run holds its lines, the SPI driver chip select",
       [](PanelOwnership &test, FakeKernel &kernel) {
         kernel.heldLines[kChipSelectLine] = kSpiDriverChipSelect;
         test.claimLinesAsTheFirstRun();
       },
       inUseByThisProcess()},
      {"our first run holds the SPI device",
       [](PanelOwnership &test, FakeKernel &) { test.openSpiAsTheFirstRun(); },
       inUseByThisProcess()},
      {"another program holds data/command",
       [](PanelOwnership &, FakeKernel &kernel) { kernel.heldLines[kDataCommandLine] = "gpioset"; },
       "epaper board: wiringPi pin 6 (GPIO 25): cannot request it on " + chip +
           ": Device or resource busy (held by \"gpioset\"; see gpioinfo)" + kStopped},
      {"another program named as ours are, but with no number for a pid",
       [](PanelOwnership &, FakeKernel &kernel) {
         kernel.heldLines[kDataCommandLine] = "epaper (pid 12ab)";
       },
       "epaper board: wiringPi pin 6 (GPIO 25): cannot request it on " + chip +
           ": Device or resource busy (held by \"epaper (pid 12ab)\"; see gpioinfo)" + kStopped},
      {"another program, not the SPI driver, holds chip select",
       [](PanelOwnership &, FakeKernel &kernel) { kernel.heldLines[kChipSelectLine] = "leds"; },
       "epaper board: wiringPi pin 10 (GPIO 8): cannot request it on " + chip +
           ": Device or resource busy (held by \"leds\"; see gpioinfo)" + kStopped},
  };
  kernel_.sendsOnStderr = true;
  for (const HeldRow &row : rows) {
    SCOPED_TRACE(row.what);
    kernel_.heldLines.clear();
    row.hold(*this, kernel_);
    EXPECT_EXIT(runFirstPhase(), ExitedWithCode(1), ::testing::Eq(row.line));
    endFirstRun();
  }
}

// A program that hears board failures (a shell tool, a language binding) is
// given the same line instead of being ended, and nothing reaches the panel
// (the fake kernel would write it on standard error) until it clears it.
TEST_F(PanelOwnership, AProgramThatHearsFailuresIsToldAndSendsNothing) {
  const std::string chip = kernel_.chipPath;
  const std::string missing = ::testing::TempDir() + "no-such-device";
  const HeldRow rows[] = {
      {"our first run holds the panel's lines",
       [](PanelOwnership &test, FakeKernel &) { test.claimLinesAsTheFirstRun(); },
       "the panel is in use by "},
      {"our first run holds the SPI device",
       [](PanelOwnership &test, FakeKernel &) { test.openSpiAsTheFirstRun(); },
       "the panel is in use by "},
      {"another program holds data/command",
       [](PanelOwnership &, FakeKernel &kernel) { kernel.heldLines[kDataCommandLine] = "gpioset"; },
       "wiringPi pin 6 (GPIO 25): cannot request it on " + chip},
      {"no GPIO chip",
       [missing](PanelOwnership &, FakeKernel &) { ::setenv("EPD_GPIO_CHIP", missing.c_str(), 1); },
       "no " + missing + " (No such file or directory)"},
      {"no SPI device",
       [missing](PanelOwnership &, FakeKernel &) {
         ::setenv("EPD_SPI_DEVICE", missing.c_str(), 1);
       },
       "no " + missing + " (No such file or directory)"},
  };
  kernel_.sendsOnStderr = true;
  for (const HeldRow &row : rows) {
    SCOPED_TRACE(row.what);
    kernel_.heldLines.clear();
    row.hold(*this, kernel_);
    EXPECT_EXIT(
        {
          epd_board_report_failures(1);
          EPD_Fault_Clear();
          runFirstPhase();
          const char *failure = epd_board_failure();
          std::fprintf(stderr, "fault %d: %s", EPD_Fault_Get(), failure ? failure : "none");
          std::exit(0);
        },
        ExitedWithCode(0),
        ::testing::StartsWith("fault " + std::to_string(EPD_FAULT_BOARD) + ": " + row.line));
    ::unsetenv("EPD_GPIO_CHIP");
    ::unsetenv("EPD_SPI_DEVICE");
    endFirstRun();
  }
}

// A line is the first run's until it closes the line or ends; then a second
// run has the panel.
TEST_F(PanelOwnership, ALineIsFreeAgainOnceItsHolderClosesItOrEnds) {
  claimLinesAsTheFirstRun();
  ASSERT_EQ(wiringPiSetup(), 0) << "set up again, closing every line it held";
  EXPECT_EXIT(
      {
        runFirstPhase();
        std::exit(0);
      },
      ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("in use")));
  EXPECT_EXIT(
      {
        claimLinesAsTheFirstRun();
        std::exit(0);
      },
      ExitedWithCode(0), "");
  // A run that ended held nothing: this process takes every line.
  claimLinesAsTheFirstRun();
  EXPECT_THAT(kernel_.claimOfLine, ::testing::SizeIs(4));
}

}  // namespace
