#include "on_fake_kernel.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>

#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

// Named for this process: CTest runs the cases side by side.
std::string makeFile(const std::string &name) {
  const std::string path = ::testing::TempDir() + name + "-" + std::to_string(::getpid());
  std::ofstream(path) << "stands for a device\n";
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// What spidev's bufsiz parameter is unless the module is loaded with another.
constexpr char kSpidevDefaultBufferBytes[] = "4096";

}  // namespace

void OnFakeKernel::SetUp() {
  kernel_.chipPath = makeFile("fake-gpiochip");
  kernel_.spiPath = makeFile("fake-spidev");
  spiBufferSizeFile_ = makeFile("fake-spidev-bufsiz");
  setSpiBufferSize(kSpidevDefaultBufferBytes);
  ::setenv("EPD_SPIDEV_BUFSIZ", spiBufferSizeFile_.c_str(), 1);
  ::setenv("EPD_GPIO_CHIP", kernel_.chipPath.c_str(), 1);
  ::setenv("EPD_SPI_DEVICE", kernel_.spiPath.c_str(), 1);
  installFakeKernel(&kernel_);
}

void OnFakeKernel::TearDown() {
  // Failing set-ups send what is queued and drop the lines and the device this
  // test opened while the fake still answers for them.
  ::setenv("EPD_GPIO_CHIP", (kernel_.chipPath + "-gone").c_str(), 1);
  ::setenv("EPD_SPI_DEVICE", (kernel_.spiPath + "-gone").c_str(), 1);
  ::testing::internal::CaptureStderr();
  wiringPiSPISetup(0, kPanelClockHz);
  wiringPiSetup();
  ::testing::internal::GetCapturedStderr();
  uninstallFakeKernel();
  ::unsetenv("EPD_GPIO_CHIP");
  ::unsetenv("EPD_SPI_DEVICE");
  ::unsetenv("EPD_SPIDEV_BUFSIZ");
  std::remove(spiBufferSizeFile_.c_str());
  std::remove(kernel_.chipPath.c_str());
  std::remove(kernel_.spiPath.c_str());
}

void OnFakeKernel::setUpPanelPins() {
  ASSERT_EQ(wiringPiSetup(), 0);
  pinMode(PIN_CS, OUTPUT);
  pinMode(PIN_RST, OUTPUT);
  pinMode(PIN_DC, OUTPUT);
  pinMode(PIN_BUSY, INPUT);
  pullUpDnControl(PIN_BUSY, PUD_DOWN);
}

void OnFakeKernel::setSpiBufferSize(const std::string &bytes) {
  std::ofstream(spiBufferSizeFile_) << bytes << "\n";
}

std::string OnFakeKernel::ownHolder() { return "epaper (pid " + std::to_string(::getpid()) + ")"; }
