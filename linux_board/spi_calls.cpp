// The board library's SPI calls on the kernel's spidev devices. One-byte
// transfers are queued (see transfer_queue.h); their answer is dropped, since
// the panel has no data-out line: the buffer keeps the byte sent.
#include <cstdint>
#include <string>

#include "board_failure_record.h"
#include "device_path.h"
#include "panel_owner.h"
#include "report.h"
#include "spi_channels.h"
#include "spi_device.h"
#include "spi_limits.h"
#include "transfer_queue.h"
#include "wiringPiSPI.h"

namespace {

using linux_board::describe;
using linux_board::report;
using linux_board::reportSpiChannelOnce;
using linux_board::spiChannelName;

// Reads the lock holder from the device whose open failed, so the caller must not clear that
// device before this returns. Without a positive pid the message can name only the path.
void stopForLock(const std::string &path, const linux_board::SpiDevice &device) {
  if (device.lockHolder() > 0) return linux_board::stopAsPanelInUseBy(device.lockHolder());
  linux_board::stopBeforeSending("cannot lock " + path + ": another program holds it");
}

}  // namespace

extern "C" int wiringPiSPISetup(int channel, int speed) {
  // Once a board failure is kept, set-up is refused before it touches a device.
  if (board::boardFailed()) return -1;
  if (!linux_board::isSpiChannel(channel)) {
    report(spiChannelName(channel) + " does not exist: channels are 0 and 1");
    return -1;
  }
  if (speed <= 0) {
    report("SPI clock " + std::to_string(speed) + " Hz is not a clock");
    return -1;
  }
  const std::string path = linux_board::spiDevicePath(channel);
  // Must come before the record is replaced below, since queued bytes may be meant for the device
  // that the replacement discards.
  linux_board::settleQueuedTransfers();
  linux_board::SpiChannel &opened = linux_board::spiChannel(channel);
  // A default record also drops the marks of an earlier set-up, so a channel set up again is
  // judged afresh.
  opened = linux_board::SpiChannel{};
  // speed is above zero here, so the cast to unsigned keeps its value.
  const auto failure = opened.device.open(path, static_cast<std::uint32_t>(speed),
                                          linux_board::oneByteTransfersPerMessage());
  if (failure && failure->doing == linux_board::Doing::kLock) {
    // Comes back only in a program that hears board failures; otherwise the process has ended
    // inside.
    stopForLock(path, opened.device);
    opened = linux_board::SpiChannel{};  // a program told of it must not send through it
    return -1;
  }
  if (failure) {
    const linux_board::DeviceKind spiDevice{
        "an SPI device", "enable SPI with raspi-config (Interface Options, SPI) and reboot", "spi"};
    linux_board::reportSetupFailure(linux_board::describeOpenFailure(*failure, path, spiDevice));
    // Remembered so that a later transfer says the set-up failed, not that it was never called.
    opened.setUpFailed = true;
    return -1;
  }
  return opened.device.fd();
}

extern "C" int wiringPiSPIDataRW(int channel, unsigned char *data, int len) {
  if (board::boardFailed()) return -1;
  linux_board::noteBoardCall();
  // The channel is checked before it is used as an index. A length of 0 is let through and goes to
  // the device like a longer transfer.
  if (!linux_board::isSpiChannel(channel) || len < 0) {
    report("SPI transfer of " + std::to_string(len) + " bytes on channel " +
           std::to_string(channel) + " ignored");
    return -1;
  }
  linux_board::SpiChannel &used = linux_board::spiChannel(channel);
  if (!used.device.isOpen()) {
    reportSpiChannelOnce(channel, used.setUpFailed
                                      ? ": its set-up failed (see above); ignoring transfers on it"
                                      : " was never set up with wiringPiSPISetup; ignoring it");
    return -1;
  }
  // For a single byte, a return of 1 says that it was accepted into the queue.
  if (len == 1) return linux_board::queueTransfer(channel, *data) ? len : -1;
  // Longer transfers go straight to the device, so the queued bytes must leave first or the panel
  // would receive them out of order.
  linux_board::settleQueuedTransfers();
  if (const auto failure = used.device.transfer(data, static_cast<std::size_t>(len))) {
    reportSpiChannelOnce(channel, ": " + describe(*failure, "it"));
    return -1;
  }
  return len;
}
