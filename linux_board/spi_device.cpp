/*
 * Claims a spidev node and sends bytes through it, at once with transfer() or in batches through
 * queue() and flush(). open() works on a local descriptor and moves it into the object only when
 * the lock and all three settings have succeeded, so isOpen() tells whether the sending methods
 * may be used. transfer() leaves the queue alone: a caller that needs its bytes in order flushes
 * first.
 */
#include "spi_device.h"

#include <fcntl.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <utility>

namespace linux_board {

namespace {

constexpr std::uint8_t kMode = SPI_MODE_0;  // clock idles low, data sampled on the rising edge
constexpr std::uint8_t kBitsPerWord = 8;
// Asks the kernel to raise chip select after this transfer of a message.
constexpr std::uint8_t kEndFrame = 1;

// An advisory lock on the whole device: every run of ours takes it first.
flock wholeFileWriteLock() {
  // Zeroed l_start and l_len make the lock cover the file from its first byte to its end.
  flock lock{};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return lock;
}

}  // namespace

MaybeFailure SpiDevice::open(const std::string &path, std::uint32_t clockHz,
                             std::size_t queueLimit) {
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.valid()) return SysFailure{Doing::kOpen, errno};
  flock lock = wholeFileWriteLock();
  if (::fcntl(fd.get(), F_SETLK, &lock) < 0) {
    // Saved before F_GETLK can overwrite errno. A held lock may give either of two errors, and
    // both are passed on as EAGAIN.
    const int error = errno;
    if (error != EAGAIN && error != EACCES) return SysFailure{Doing::kLock, error};
    flock holder = wholeFileWriteLock();
    // The holder may let go between the two calls; l_type then comes back as F_UNLCK and
    // lockHolder_ keeps its value.
    if (::fcntl(fd.get(), F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) {
      lockHolder_ = holder.l_pid;
    }
    return SysFailure{Doing::kLock, EAGAIN};
  }
  if (::ioctl(fd.get(), SPI_IOC_WR_MODE, &kMode) < 0) {
    return SysFailure{Doing::kSetSpiMode, errno};
  }
  if (::ioctl(fd.get(), SPI_IOC_WR_BITS_PER_WORD, &kBitsPerWord) < 0) {
    return SysFailure{Doing::kSetWordBits, errno};
  }
  if (::ioctl(fd.get(), SPI_IOC_WR_MAX_SPEED_HZ, &clockHz) < 0) {
    return SysFailure{Doing::kSetClock, errno};
  }
  fd_ = std::move(fd);
  clockHz_ = clockHz;
  // A limit of 1 makes queue() send each byte at once, since 1 < 1 is false.
  queueLimit_ = queueLimit > 0 ? queueLimit : 1;
  queued_.reserve(queueLimit_);
  message_.reserve(queueLimit_);
  return std::nullopt;
}

MaybeFailure SpiDevice::transfer(std::uint8_t *data, std::size_t length) {
  spi_ioc_transfer message{};
  message.tx_buf = reinterpret_cast<std::uintptr_t>(data);
  message.rx_buf = reinterpret_cast<std::uintptr_t>(data);
  message.len = static_cast<std::uint32_t>(length);
  message.speed_hz = clockHz_;
  message.bits_per_word = kBitsPerWord;
  if (::ioctl(fd_.get(), SPI_IOC_MESSAGE(1), &message) < 0)
    return SysFailure{Doing::kTransfer, errno};
  return std::nullopt;
}

MaybeFailure SpiDevice::queue(std::uint8_t byte) {
  queued_.push_back(byte);
  return queued_.size() < queueLimit_ ? std::nullopt : flush();
}

MaybeFailure SpiDevice::flush() {
  if (queued_.empty()) return std::nullopt;
  // The zeroed rx_buf makes spidev drop what is received.
  message_.assign(queued_.size(), spi_ioc_transfer{});
  for (std::size_t i = 0; i < queued_.size(); ++i) {
    spi_ioc_transfer &transfer = message_[i];
    transfer.tx_buf = reinterpret_cast<std::uintptr_t>(&queued_[i]);
    transfer.len = 1;
    transfer.speed_hz = clockHz_;
    transfer.bits_per_word = kBitsPerWord;
    // The message's end raises chip select by itself.
    transfer.cs_change = i + 1 < queued_.size() ? kEndFrame : 0;
  }
  const auto count = static_cast<unsigned>(message_.size());
  const int sent = ::ioctl(fd_.get(), SPI_IOC_MESSAGE(count), message_.data());
  const int error = errno;
  // Emptied after a failure too, so the next flush does not send the failed bytes again.
  queued_.clear();
  if (sent < 0) return SysFailure{Doing::kTransfer, error};
  return std::nullopt;
}

}  // namespace linux_board
