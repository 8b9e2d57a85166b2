#include "fake_kernel.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/gpio.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

FakeKernel *installed = nullptr;

std::string pathOf(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t length = ::readlink(link, target, sizeof target);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

std::string describeFlags(std::uint64_t flags) {
  std::string words = (flags & GPIO_V2_LINE_FLAG_OUTPUT) != 0 ? "output" : "input";
  if ((flags & GPIO_V2_LINE_FLAG_BIAS_PULL_DOWN) != 0) words += " pull-down";
  if ((flags & GPIO_V2_LINE_FLAG_BIAS_PULL_UP) != 0) words += " pull-up";
  if ((flags & GPIO_V2_LINE_FLAG_BIAS_DISABLED) != 0) words += " bias-disabled";
  return words;
}

std::string describeConfig(const gpio_v2_line_config &config) {
  std::string words = describeFlags(config.flags);
  for (unsigned i = 0; i < config.num_attrs; ++i) {
    if (config.attrs[i].attr.id == GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES &&
        (config.attrs[i].mask & 1) != 0) {
      words += (config.attrs[i].attr.values & 1) != 0 ? " high" : " low";
    }
  }
  return words;
}

int answerChip(FakeKernel &kernel, unsigned long request, void *argument) {
  if (request == GPIO_GET_CHIPINFO_IOCTL) {
    auto *info = static_cast<gpiochip_info *>(argument);
    std::memset(info, 0, sizeof *info);
    std::strncpy(info->label, kernel.chipLabel.c_str(), sizeof info->label - 1);
    info->lines = 58;
    kernel.calls.push_back("chip info");
    return 0;
  }
  if (request == GPIO_V2_GET_LINEINFO_IOCTL) {
    auto *info = static_cast<gpio_v2_line_info *>(argument);
    const auto held = kernel.heldLines.find(info->offset);
    if (held != kernel.heldLines.end()) {
      info->flags = GPIO_V2_LINE_FLAG_USED;
      std::strncpy(info->consumer, held->second.c_str(), sizeof info->consumer - 1);
    }
    kernel.calls.push_back("line info " + std::to_string(info->offset));
    return 0;
  }
  if (request == GPIO_V2_GET_LINE_IOCTL) {
    auto *lineRequest = static_cast<gpio_v2_line_request *>(argument);
    const unsigned offset = lineRequest->offsets[0];
    kernel.calls.push_back("request " + std::to_string(offset) + " " +
                           describeConfig(lineRequest->config) + " as " + lineRequest->consumer);
    if (lineRequest->num_lines != 1 || kernel.heldLines.count(offset) != 0) {
      errno = lineRequest->num_lines != 1 ? EINVAL : EBUSY;
      return -1;
    }
    lineRequest->fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    kernel.lineOfFd[lineRequest->fd] = offset;
    return 0;
  }
  errno = ENOTTY;
  return -1;
}

int answerLine(FakeKernel &kernel, unsigned offset, unsigned long request, void *argument) {
  const std::string line = std::to_string(offset);
  if (request == GPIO_V2_LINE_SET_CONFIG_IOCTL) {
    kernel.calls.push_back("reconfigure " + line + " " +
                           describeConfig(*static_cast<gpio_v2_line_config *>(argument)));
    return 0;
  }
  auto *values = static_cast<gpio_v2_line_values *>(argument);
  if (request == GPIO_V2_LINE_SET_VALUES_IOCTL && values->mask == 1) {
    kernel.calls.push_back("set " + line + ((values->bits & 1) != 0 ? " high" : " low"));
    return 0;
  }
  if (request == GPIO_V2_LINE_GET_VALUES_IOCTL && values->mask == 1) {
    kernel.calls.push_back("get " + line);
    values->bits = kernel.inputLevels[offset] ? 1 : 0;
    return 0;
  }
  errno = EINVAL;
  return -1;
}

int answerSpi(FakeKernel &kernel, unsigned long request, void *argument) {
  if (request == SPI_IOC_WR_MODE) {
    kernel.calls.push_back("spi mode " + std::to_string(*static_cast<std::uint8_t *>(argument)));
    return 0;
  }
  if (request == SPI_IOC_WR_BITS_PER_WORD) {
    kernel.calls.push_back("spi bits " + std::to_string(*static_cast<std::uint8_t *>(argument)));
    return 0;
  }
  if (request == SPI_IOC_WR_MAX_SPEED_HZ) {
    kernel.calls.push_back("spi clock " + std::to_string(*static_cast<std::uint32_t *>(argument)));
    return 0;
  }
  if (request == SPI_IOC_MESSAGE(1)) {
    auto *transfer = static_cast<spi_ioc_transfer *>(argument);
    auto *sent = reinterpret_cast<const std::uint8_t *>(transfer->tx_buf);
    auto *received = reinterpret_cast<std::uint8_t *>(transfer->rx_buf);
    char bytes[8];
    std::string line = "spi transfer";
    for (std::uint32_t i = 0; i < transfer->len; ++i) {
      std::snprintf(bytes, sizeof bytes, " %02X", sent[i]);
      line += bytes;
    }
    line += " at " + std::to_string(transfer->speed_hz) + " Hz, " +
            std::to_string(transfer->bits_per_word) + " bits";
    kernel.calls.push_back(line);
    // As the kernel does, a transfer without a receive buffer keeps nothing.
    if (received != nullptr) {
      for (std::uint32_t i = 0; i < transfer->len; ++i) received[i] = kernel.spiReply;
    }
    return static_cast<int>(transfer->len);
  }
  errno = ENOTTY;
  return -1;
}

}  // namespace

void installFakeKernel(FakeKernel *kernel) { installed = kernel; }
void uninstallFakeKernel() { installed = nullptr; }

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list arguments;
  va_start(arguments, request);
  void *argument = va_arg(arguments, void *);
  va_end(arguments);
  if (installed != nullptr) {
    const auto line = installed->lineOfFd.find(fd);
    if (line != installed->lineOfFd.end()) {
      return answerLine(*installed, line->second, request, argument);
    }
    const std::string path = pathOf(fd);
    if (path == installed->chipPath) return answerChip(*installed, request, argument);
    if (path == installed->spiPath) return answerSpi(*installed, request, argument);
  }
  using Ioctl = int (*)(int, unsigned long, ...);
  static const auto realIoctl = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
  return realIoctl(fd, request, argument);
}
