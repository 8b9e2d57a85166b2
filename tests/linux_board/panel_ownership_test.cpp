// A second program that finds the panel held says by whom, in one line, and
// stops before anything reaches the panel.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "2in13_epd.h"
#include "on_fake_kernel.h"

namespace {

using namespace epd_test;
using ::testing::ExitedWithCode;

constexpr unsigned kResetLine = 17;
constexpr unsigned kDataCommandLine = 25;
constexpr char kStopped[] = "; stopping before sending anything to the panel\n";

class PanelOwnership : public OnFakeKernel {
 public:
  // The death-test child is the second run: this process, its parent, the first.
  void holdSpiDeviceLock() {
    lockedDevice_ = ::open(kernel_.spiPath.c_str(), O_RDWR | O_CLOEXEC);
    flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(lockedDevice_, F_SETLK, &lock), 0);
  }

 protected:
  void TearDown() override {
    if (lockedDevice_ >= 0) ::close(lockedDevice_);
    OnFakeKernel::TearDown();
  }

  static std::string inUseByThisProcess() {
    std::string command;
    std::getline(std::ifstream("/proc/self/comm"), command);
    return "epaper board: the panel is in use by " + command + " (pid " +
           std::to_string(::getpid()) + "), stop it first" + kStopped;
  }

  int lockedDevice_ = -1;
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
      {"our other run holds the reset line",
       [](PanelOwnership &, FakeKernel &kernel) { kernel.heldLines[kResetLine] = ownHolder(); },
       inUseByThisProcess()},
      {"our other run holds reset, the SPI driver chip select",
       [](PanelOwnership &, FakeKernel &kernel) {
         kernel.heldLines[kChipSelectLine] = kSpiDriverChipSelect;
         kernel.heldLines[kResetLine] = ownHolder();
       },
       inUseByThisProcess()},
      {"our other run holds the SPI device",
       [](PanelOwnership &test, FakeKernel &) { test.holdSpiDeviceLock(); }, inUseByThisProcess()},
      {"another program holds data/command",
       [](PanelOwnership &, FakeKernel &kernel) { kernel.heldLines[kDataCommandLine] = "gpioset"; },
       "epaper board: wiringPi pin 6 (GPIO 25): cannot request it on " + chip +
           ": Device or resource busy (held by \"gpioset\"; see gpioinfo)" + kStopped},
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
    if (lockedDevice_ >= 0) ::close(lockedDevice_);
    lockedDevice_ = -1;
  }
}

}  // namespace
