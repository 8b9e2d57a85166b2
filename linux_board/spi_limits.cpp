/*
 * Reads a byte count from a file and clamps it to what one request can carry.
 */
#include "spi_limits.h"

#include <linux/ioctl.h>
#include <linux/spi/spidev.h>

#include <algorithm>
#include <fstream>

#include "device_path.h"

namespace linux_board {

namespace {

constexpr char kBufferSizeVariable[] = "EPD_SPIDEV_BUFSIZ";
constexpr char kBufferSizeParameter[] = "/sys/module/spidev/parameters/bufsiz";
constexpr std::size_t kLargestRequestBytes = (std::size_t{1} << _IOC_SIZEBITS) - 1;
// With 14 size bits and 32-byte transfers this is 16383 / 32 = 511, so a buffer of 4096 bytes
// still gives 511.
constexpr std::size_t kLargestMessage = kLargestRequestBytes / sizeof(spi_ioc_transfer);

}  // namespace

std::size_t oneByteTransfersPerMessage() {
  std::size_t bufferBytes = 0;
  std::ifstream(devicePath(kBufferSizeVariable, kBufferSizeParameter)) >> bufferBytes;
  return std::clamp<std::size_t>(bufferBytes, 1, kLargestMessage);
}

}  // namespace linux_board
