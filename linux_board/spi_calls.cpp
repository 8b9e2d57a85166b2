// The board library's SPI calls on the kernel's spidev devices.
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "device_path.h"
#include "report.h"
#include "spi_device.h"
#include "wiringPiSPI.h"

namespace {

using epdlinux::describe;
using epdlinux::report;

constexpr char kDeviceVariable[] = "EPD_SPI_DEVICE";
constexpr char kDevicePathStem[] = "/dev/spidev0.";
constexpr int kChannels = 2;  // SPI0's two chip selects

struct Channel {
  epdlinux::SpiDevice device;
  bool reported = false;
};

std::array<Channel, kChannels> &channels() {
  static std::array<Channel, kChannels> state;
  return state;
}

bool isChannel(int channel) { return channel >= 0 && channel < kChannels; }

void reportOpenFailure(const std::string &path, const epdlinux::SysFailure &failure) {
  const std::string reason = std::strerror(failure.error);
  if (failure.error == ENOENT) {
    report("no " + path + " (" + reason +
           "): enable SPI with raspi-config (Interface Options, SPI) and reboot");
  } else if (failure.error == ENOTTY) {
    report(path + " is not an SPI device (" + reason + ")");
  } else if (failure.error == EACCES) {
    report(describe(failure, path) + ": run as root or join the spi group");
  } else {
    report(describe(failure, path));
  }
}

}  // namespace

extern "C" int wiringPiSPISetup(int channel, int speed) {
  if (!isChannel(channel)) {
    report("SPI channel " + std::to_string(channel) + " does not exist: channels are 0 and 1");
    return -1;
  }
  if (speed <= 0) {
    report("SPI clock " + std::to_string(speed) + " Hz is not a clock");
    return -1;
  }
  const std::string path =
      epdlinux::devicePath(kDeviceVariable, kDevicePathStem + std::to_string(channel));
  Channel &opened = channels()[static_cast<std::size_t>(channel)];
  opened = Channel{};
  if (const auto failure = opened.device.open(path, static_cast<std::uint32_t>(speed))) {
    reportOpenFailure(path, *failure);
    return -1;
  }
  return opened.device.fd();
}

extern "C" int wiringPiSPIDataRW(int channel, unsigned char *data, int len) {
  if (!isChannel(channel) || len < 0) {
    report("SPI transfer of " + std::to_string(len) + " bytes on channel " +
           std::to_string(channel) + " ignored");
    return -1;
  }
  Channel &used = channels()[static_cast<std::size_t>(channel)];
  const std::string name = "SPI channel " + std::to_string(channel);
  if (!used.device.isOpen()) {
    if (!used.reported) report(name + " was never set up with wiringPiSPISetup; ignoring it");
    used.reported = true;
    return -1;
  }
  if (const auto failure = used.device.transfer(data, static_cast<std::size_t>(len))) {
    if (!used.reported) report(name + ": " + describe(*failure, "it"));
    used.reported = true;
    return -1;
  }
  return len;
}
