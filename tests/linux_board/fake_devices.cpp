#include "fake_devices.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>

#include "panel_wiring.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace tests {

namespace {

// What spidev's bufsiz parameter is unless the module is loaded with another.
constexpr char kSpidevDefaultBufferBytes[] = "4096";

// Named for this process: CTest runs the cases side by side.
std::string makeFile(const std::string &directory, const std::string &name) {
  const std::string path = directory + name + "-" + std::to_string(::getpid());
  std::ofstream(path) << "stands for a device\n";
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

}  // namespace

FakeDevices::FakeDevices(FakeKernel &kernel, const std::string &directory) : kernel_(kernel) {
  kernel_.chipPath = makeFile(directory, "fake-gpiochip");
  kernel_.spiPath = makeFile(directory, "fake-spidev");
  spiBufferSizeFile_ = makeFile(directory, "fake-spidev-bufsiz");
  setSpiBufferSize(kSpidevDefaultBufferBytes);
  ::setenv("EPD_SPIDEV_BUFSIZ", spiBufferSizeFile_.c_str(), 1);
  ::setenv("EPD_GPIO_CHIP", kernel_.chipPath.c_str(), 1);
  ::setenv("EPD_SPI_DEVICE", kernel_.spiPath.c_str(), 1);
  installFakeKernel(&kernel_);
}

FakeDevices::~FakeDevices() {
  // Failing set-ups send what is queued and drop the lines and the device
  // opened on the fake while it still answers for them; what they say is not
  // the caller's business.
  ::setenv("EPD_GPIO_CHIP", (kernel_.chipPath + "-gone").c_str(), 1);
  ::setenv("EPD_SPI_DEVICE", (kernel_.spiPath + "-gone").c_str(), 1);
  std::fflush(stderr);
  const int savedStderr = ::dup(STDERR_FILENO);
  std::FILE *nowhere = std::fopen("/dev/null", "w");
  if (nowhere != nullptr) ::dup2(::fileno(nowhere), STDERR_FILENO);
  for (const int channel : {0, 1}) wiringPiSPISetup(channel, EPD_SPI_CLOCK_HZ);
  wiringPiSetup();
  ::dup2(savedStderr, STDERR_FILENO);
  ::close(savedStderr);
  if (nowhere != nullptr) std::fclose(nowhere);
  uninstallFakeKernel();
  ::unsetenv("EPD_GPIO_CHIP");
  ::unsetenv("EPD_SPI_DEVICE");
  ::unsetenv("EPD_SPIDEV_BUFSIZ");
  std::remove(spiBufferSizeFile_.c_str());
  std::remove(kernel_.chipPath.c_str());
  std::remove(kernel_.spiPath.c_str());
}

void FakeDevices::setSpiBufferSize(const std::string &bytes) {
  std::ofstream(spiBufferSizeFile_) << bytes << "\n";
}

}  // namespace tests
