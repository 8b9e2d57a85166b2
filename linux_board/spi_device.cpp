#include "spi_device.h"

#include <fcntl.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <utility>

namespace epdlinux {

namespace {

constexpr std::uint8_t kMode = SPI_MODE_0;  // clock idles low, data sampled on the rising edge
constexpr std::uint8_t kBitsPerWord = 8;

}  // namespace

MaybeFailure SpiDevice::open(const std::string &path, std::uint32_t clockHz) {
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.valid()) return SysFailure{"open", errno};
  if (::ioctl(fd.get(), SPI_IOC_WR_MODE, &kMode) < 0) {
    return SysFailure{"set mode 0 on", errno};
  }
  if (::ioctl(fd.get(), SPI_IOC_WR_BITS_PER_WORD, &kBitsPerWord) < 0) {
    return SysFailure{"set 8-bit words on", errno};
  }
  if (::ioctl(fd.get(), SPI_IOC_WR_MAX_SPEED_HZ, &clockHz) < 0) {
    return SysFailure{"set the clock of", errno};
  }
  fd_ = std::move(fd);
  clockHz_ = clockHz;
  return std::nullopt;
}

MaybeFailure SpiDevice::transfer(std::uint8_t *data, std::size_t length) {
  spi_ioc_transfer message{};
  message.tx_buf = reinterpret_cast<std::uintptr_t>(data);
  message.rx_buf = reinterpret_cast<std::uintptr_t>(data);
  message.len = static_cast<std::uint32_t>(length);
  message.speed_hz = clockHz_;
  message.bits_per_word = kBitsPerWord;
  if (::ioctl(fd_.get(), SPI_IOC_MESSAGE(1), &message) < 0) return SysFailure{"transfer on", errno};
  return std::nullopt;
}

}  // namespace epdlinux
