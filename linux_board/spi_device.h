// One SPI device of the kernel's spidev interface, in mode 0 with 8-bit words,
// locked against other programs for as long as it is open.
#pragma once

#include <linux/spi/spidev.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sys_failure.h"
#include "unique_fd.h"

namespace linux_board {

class SpiDevice {
 public:
  // Fails with ENOTTY when the path is not an SPI device, and with EAGAIN when
  // another process holds its lock (see lockHolder). At most queueLimit
  // one-byte transfers are queued.
  MaybeFailure open(const std::string &path, std::uint32_t clockHz, std::size_t queueLimit);
  bool isOpen() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }
  // The process whose lock stopped open, or 0.
  pid_t lockHolder() const { return lockHolder_; }

  // Full duplex, in one chip-select frame: the bytes received replace the bytes
  // sent.
  MaybeFailure transfer(std::uint8_t *data, std::size_t length);

  // A byte sent, its answer dropped, with the next flush (or at once when the
  // queue is full).
  MaybeFailure queue(std::uint8_t byte);
  bool hasQueued() const { return !queued_.empty(); }
  // One message with a transfer for each queued byte: chip select rises
  // between them, as it does between messages.
  MaybeFailure flush();

 private:
  UniqueFd fd_;
  std::uint32_t clockHz_ = 0;
  pid_t lockHolder_ = 0;
  std::size_t queueLimit_ = 1;
  std::vector<std::uint8_t> queued_;
  std::vector<spi_ioc_transfer> message_;
};

}  // namespace linux_board
