// One SPI device of the kernel's spidev interface, in mode 0 with 8-bit words.
#ifndef EPDLINUX_SPI_DEVICE_H
#define EPDLINUX_SPI_DEVICE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "sys_failure.h"
#include "unique_fd.h"

namespace epdlinux {

class SpiDevice {
 public:
  // Fails with ENOTTY when the path is not an SPI device.
  MaybeFailure open(const std::string &path, std::uint32_t clockHz);
  bool isOpen() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }

  // Full duplex, in one chip-select frame: the bytes received replace the bytes
  // sent.
  MaybeFailure transfer(std::uint8_t *data, std::size_t length);

 private:
  UniqueFd fd_;
  std::uint32_t clockHz_ = 0;
};

}  // namespace epdlinux

#endif
