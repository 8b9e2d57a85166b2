// The board library's SPI calls on the kernel's spidev devices. One-byte
// transfers are queued (see transfer_queue.h); their answer is dropped, since
// the panel has no data-out line: the buffer keeps the byte sent.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device_path.h"
#include "millis_clock.h"
#include "panel_owner.h"
#include "report.h"
#include "spi_device.h"
#include "spi_limits.h"
#include "transfer_queue.h"
#include "wiringPiSPI.h"

namespace {

using epdlinux::describe;
using epdlinux::report;

constexpr char kDeviceVariable[] = "EPD_SPI_DEVICE";
constexpr char kDevicePathStem[] = "/dev/spidev0.";
constexpr int kChannels = 2;  // SPI0's two chip selects
// Longer than the time between two board calls of one byte's framing (a few
// microseconds on a Pi Zero), shorter than the driver's shortest spin wait
// (about 55 us on a fast PC, several times that on a Pi).
constexpr std::int64_t kPauseNs = 20000;
// Enough for the driver's longest spin wait, the settling after deep sleep (a
// few milliseconds on the slowest Pi), without replaying a program's long
// computations.
constexpr std::int64_t kLongestKeptPauseNs = 10000000;

struct Channel {
  epdlinux::SpiDevice device;
  bool setUpFailed = false;
  bool reported = false;
};

struct Spi {
  std::array<Channel, kChannels> channels;
  std::int64_t lastQueuedNs = 0;
  bool settlesAtExit = false;
};

Spi &spi() {
  static Spi state;
  return state;
}

std::string channelName(int channel) { return "SPI channel " + std::to_string(channel); }

void reportOnce(int channel, const std::string &what) {
  Channel &used = spi().channels[static_cast<std::size_t>(channel)];
  if (!used.reported) report(channelName(channel) + what);
  used.reported = true;
}

void flushChannel(int channel) {
  Channel &used = spi().channels[static_cast<std::size_t>(channel)];
  if (const auto failure = used.device.flush())
    reportOnce(channel, ": " + describe(*failure, "it"));
}

bool anyQueued() {
  for (const Channel &channel : spi().channels) {
    if (channel.device.hasQueued()) return true;
  }
  return false;
}

// Sends the queue, then keeps the pause the driver made since its last byte.
void settleAt(std::int64_t nowNs) {
  const std::int64_t pauseNs = nowNs - spi().lastQueuedNs;
  for (int channel = 0; channel < kChannels; ++channel) flushChannel(channel);
  if (pauseNs >= kPauseNs) epdlinux::sleepNs(std::min(pauseNs, kLongestKeptPauseNs));
}

bool isChannel(int channel) { return channel >= 0 && channel < kChannels; }

void reportOpenFailure(const std::string &path, const epdlinux::SysFailure &failure) {
  const std::string reason = std::strerror(failure.error);
  if (failure.error == ENOENT) {
    report("no " + path + " (" + reason +
           "): enable SPI with raspi-config (Interface Options, SPI) and reboot");
  } else if (epdlinux::isUnknownRequest(failure.error)) {
    report(path + " is not an SPI device (" + reason + ")");
  } else if (failure.error == EACCES) {
    report(describe(failure, path) + ": run as root or join the spi group");
  } else {
    report(describe(failure, path));
  }
}

void settleAtExit() { epdlinux::settleQueuedTransfers(); }

[[noreturn]] void stopForLock(const std::string &path, const epdlinux::SpiDevice &device) {
  if (device.lockHolder() > 0) epdlinux::stopAsPanelInUseBy(device.lockHolder());
  epdlinux::stopBeforeSending("cannot lock " + path + ": another program holds it");
}

}  // namespace

void epdlinux::settleQueuedTransfers() {
  if (anyQueued()) settleAt(monotonicNs());
}

void epdlinux::noteBoardCall() {
  if (!anyQueued()) return;
  const std::int64_t nowNs = monotonicNs();
  if (nowNs - spi().lastQueuedNs >= kPauseNs) settleAt(nowNs);
}

extern "C" int wiringPiSPISetup(int channel, int speed) {
  if (!isChannel(channel)) {
    report(channelName(channel) + " does not exist: channels are 0 and 1");
    return -1;
  }
  if (speed <= 0) {
    report("SPI clock " + std::to_string(speed) + " Hz is not a clock");
    return -1;
  }
  const std::string path =
      epdlinux::devicePath(kDeviceVariable, kDevicePathStem + std::to_string(channel));
  epdlinux::settleQueuedTransfers();
  Channel &opened = spi().channels[static_cast<std::size_t>(channel)];
  opened = Channel{};
  const auto failure = opened.device.open(path, static_cast<std::uint32_t>(speed),
                                          epdlinux::oneByteTransfersPerMessage());
  if (failure && std::strcmp(failure->doing, "lock") == 0) stopForLock(path, opened.device);
  if (failure) {
    reportOpenFailure(path, *failure);
    opened.setUpFailed = true;
    return -1;
  }
  if (!spi().settlesAtExit) spi().settlesAtExit = std::atexit(settleAtExit) == 0;
  return opened.device.fd();
}

extern "C" int wiringPiSPIDataRW(int channel, unsigned char *data, int len) {
  epdlinux::noteBoardCall();
  if (!isChannel(channel) || len < 0) {
    report("SPI transfer of " + std::to_string(len) + " bytes on channel " +
           std::to_string(channel) + " ignored");
    return -1;
  }
  Channel &used = spi().channels[static_cast<std::size_t>(channel)];
  if (!used.device.isOpen()) {
    reportOnce(channel, used.setUpFailed
                            ? ": its set-up failed (see above); ignoring transfers on it"
                            : " was never set up with wiringPiSPISetup; ignoring it");
    return -1;
  }
  if (len == 1) {
    // Bytes go out in the order they came, whatever their channel.
    for (int other = 0; other < kChannels; ++other) {
      if (other != channel) flushChannel(other);
    }
    spi().lastQueuedNs = epdlinux::monotonicNs();
    if (const auto failure = used.device.queue(*data)) {
      reportOnce(channel, ": " + describe(*failure, "it"));
      return -1;
    }
    return len;
  }
  epdlinux::settleQueuedTransfers();
  if (const auto failure = used.device.transfer(data, static_cast<std::size_t>(len))) {
    reportOnce(channel, ": " + describe(*failure, "it"));
    return -1;
  }
  return len;
}
