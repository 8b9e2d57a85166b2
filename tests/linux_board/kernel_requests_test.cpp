// What the board calls ask of the kernel's GPIO and SPI drivers, as the fake
// kernel behind two ordinary files writes it down.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fake_kernel.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Calls = std::vector<std::string>;

constexpr int kChipSelectPin = 10;
constexpr int kResetPin = 0;
constexpr int kDataCommandPin = 6;
constexpr int kBusyPin = 5;
constexpr int kPanelClockHz = 8000000;

// Named for this process: CTest runs the cases side by side.
std::string makeFile(const std::string &name) {
  const std::string path = ::testing::TempDir() + name + "-" + std::to_string(::getpid());
  std::ofstream(path) << "stands for a device\n";
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

class KernelRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    kernel_.chipPath = makeFile("fake-gpiochip");
    kernel_.spiPath = makeFile("fake-spidev");
    ::setenv("EPD_GPIO_CHIP", kernel_.chipPath.c_str(), 1);
    ::setenv("EPD_SPI_DEVICE", kernel_.spiPath.c_str(), 1);
    installFakeKernel(&kernel_);
  }
  void TearDown() override {
    // A failing set-up drops the lines this test requested while the fake still
    // answers for them.
    ::setenv("EPD_GPIO_CHIP", (kernel_.chipPath + "-gone").c_str(), 1);
    ::testing::internal::CaptureStderr();
    wiringPiSetup();
    ::testing::internal::GetCapturedStderr();
    uninstallFakeKernel();
    ::unsetenv("EPD_GPIO_CHIP");
    ::unsetenv("EPD_SPI_DEVICE");
    std::remove(kernel_.chipPath.c_str());
    std::remove(kernel_.spiPath.c_str());
  }

  void setUpPanelPins() {
    ASSERT_EQ(wiringPiSetup(), 0);
    pinMode(kChipSelectPin, OUTPUT);
    pinMode(kResetPin, OUTPUT);
    pinMode(kDataCommandPin, OUTPUT);
    pinMode(kBusyPin, INPUT);
    pullUpDnControl(kBusyPin, PUD_DOWN);
  }

  FakeKernel kernel_;
};

TEST_F(KernelRequests, PanelPinsBecomeOutputsStartingHighAndAPulledDownInput) {
  setUpPanelPins();
  EXPECT_THAT(kernel_.calls, ElementsAre("chip info",                         //
                                         "request 8 output high as epaper",   //
                                         "request 17 output high as epaper",  //
                                         "request 25 output high as epaper",  //
                                         "request 24 input as epaper",        //
                                         "reconfigure 24 input pull-down"));
}

TEST_F(KernelRequests, WritesAndReadsReachTheTranslatedLines) {
  setUpPanelPins();
  kernel_.calls.clear();
  kernel_.inputLevels[24] = true;
  digitalWrite(kChipSelectPin, LOW);
  digitalWrite(kDataCommandPin, HIGH);
  digitalWrite(kResetPin, LOW);
  const int busyWhileHigh = digitalRead(kBusyPin);
  kernel_.inputLevels[24] = false;
  const int busyWhileLow = digitalRead(kBusyPin);
  EXPECT_EQ(busyWhileHigh, HIGH);
  EXPECT_EQ(busyWhileLow, LOW);
  EXPECT_THAT(kernel_.calls,
              ElementsAre("set 8 low", "set 25 high", "set 17 low", "get 24", "get 24"));
}

TEST_F(KernelRequests, OutputSetUpAgainKeepsTheLevelItWasLeftAt) {
  ASSERT_EQ(wiringPiSetup(), 0);
  pinMode(kResetPin, OUTPUT);
  digitalWrite(kResetPin, LOW);
  pinMode(kResetPin, OUTPUT);
  EXPECT_THAT(kernel_.calls, ElementsAre("chip info", "request 17 output high as epaper",
                                         "set 17 low", "reconfigure 17 output low"));
}

TEST_F(KernelRequests, ChipSelectHeldByTheSpiDriverIsLeftToItAndSaidOnce) {
  kernel_.heldLines[8] = "spi0 CS0";
  ::testing::internal::CaptureStderr();
  setUpPanelPins();
  digitalWrite(kChipSelectPin, HIGH);
  digitalWrite(kChipSelectPin, LOW);
  digitalWrite(kDataCommandPin, LOW);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_THAT(kernel_.calls,
              ElementsAre("chip info",                        //
                          "request 8 output high as epaper",  //
                          "line info 8",                      //
                          "request 17 output high as epaper", "request 25 output high as epaper",
                          "request 24 input as epaper",
                          "reconfigure 24 input pull-down",  //
                          "set 25 low"));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_THAT(errors, HasSubstr("wiringPi pin 10 (GPIO 8): held by \"spi0 CS0\""));
  EXPECT_THAT(errors, HasSubstr("chip select is left to it"));
}

TEST_F(KernelRequests, OtherBusyLineIsReportedWithItsHolderAndStaysUnused) {
  kernel_.heldLines[17] = "another-program";
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(wiringPiSetup(), 0);
  pinMode(kResetPin, OUTPUT);
  digitalWrite(kResetPin, LOW);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(kernel_.calls,
              ElementsAre("chip info", "request 17 output high as epaper", "line info 17"));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_THAT(errors, HasSubstr("wiringPi pin 0 (GPIO 17): cannot request it"));
  EXPECT_THAT(errors, HasSubstr("\"another-program\""));
}

TEST_F(KernelRequests, SpiOpensInMode0With8BitWordsAndSendsEachByteAtThePanelClock) {
  kernel_.spiReply = 0x5A;
  ASSERT_GE(wiringPiSPISetup(0, kPanelClockHz), 0);
  unsigned char byte = 0x24;
  EXPECT_EQ(wiringPiSPIDataRW(0, &byte, 1), 1);
  EXPECT_EQ(byte, 0x5A) << "the byte received replaces the byte sent";
  EXPECT_THAT(kernel_.calls, ElementsAre("spi mode 0", "spi bits 8", "spi clock 8000000",
                                         "spi transfer 24 at 8000000 Hz, 8 bits"));
}

}  // namespace
