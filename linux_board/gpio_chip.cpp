/*
 * Drives single GPIO lines through the kernel's version 2 line requests. open keeps a descriptor
 * for the chip, and configure uses it to obtain one descriptor per line, stored in lines_ under
 * the line's offset. write, read and awaitFallingEdge work on that line descriptor, so a line must
 * be configured first; otherwise they answer EBADF. A failure comes back as the step that failed
 * plus its errno, and an empty optional means success.
 */
#include "gpio_chip.h"

#include <fcntl.h>
#include <linux/gpio.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace linux_board {

namespace {

// Each request holds one line, so its first value bit is that line.
constexpr __u64 kOnlyLine = 1;
// Edges queued since the last wait; one read takes up to this many.
constexpr std::size_t kEventsReadAtOnce = 16;

__u64 flagsOf(const LineSettings &settings) {
  // An input reports its falling edges, so that a wait for one can sleep.
  __u64 flags = settings.direction == LineDirection::kOutput
                    ? GPIO_V2_LINE_FLAG_OUTPUT
                    : GPIO_V2_LINE_FLAG_INPUT | GPIO_V2_LINE_FLAG_EDGE_FALLING;
  switch (settings.bias) {
    // With no bias flag in the request, the kernel leaves the line's pull as it is.
    case LineBias::kUnchanged:
      break;
    case LineBias::kDisabled:
      flags |= GPIO_V2_LINE_FLAG_BIAS_DISABLED;
      break;
    case LineBias::kPullDown:
      flags |= GPIO_V2_LINE_FLAG_BIAS_PULL_DOWN;
      break;
    case LineBias::kPullUp:
      flags |= GPIO_V2_LINE_FLAG_BIAS_PULL_UP;
      break;
  }
  return flags;
}

gpio_v2_line_config configOf(const LineSettings &settings) {
  gpio_v2_line_config config{};
  config.flags = flagsOf(settings);
  // The level travels with the configuration, so the line becomes an output already at that level:
  // outputHigh sets bit 0 in values, and mask bit 0 ties it to the request's only line. A separate
  // write afterwards could let another level show first.
  if (settings.direction == LineDirection::kOutput) {
    config.num_attrs = 1;
    config.attrs[0].mask = kOnlyLine;
    config.attrs[0].attr.id = GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES;
    config.attrs[0].attr.values = settings.outputHigh ? kOnlyLine : 0;
  }
  return config;
}

// Reads errno, so it must run straight after the failing call, before anything else can change it.
SysFailure failed(Doing doing) { return SysFailure{doing, errno}; }

}  // namespace

MaybeFailure GpioChip::open(const std::string &path, const std::string &consumer) {
  // Offsets mean something only on the chip they were requested from, so lines of an earlier open
  // are dropped first.
  lines_.clear();
  consumer_ = consumer;
  chip_.reset(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (!chip_.valid()) return failed(Doing::kOpen);
  gpiochip_info info{};
  if (::ioctl(chip_.get(), GPIO_GET_CHIPINFO_IOCTL, &info) < 0) {
    const SysFailure failure = failed(Doing::kReadChipInfo);
    // The path opened but did not answer as a GPIO chip; isOpen must not report it as one.
    chip_.reset();
    return failure;
  }
  label_ = std::string(info.label, strnlen(info.label, sizeof info.label));
  return std::nullopt;
}

MaybeFailure GpioChip::configure(unsigned offset, const LineSettings &settings) {
  gpio_v2_line_config config = configOf(settings);
  const auto held = lines_.find(offset);
  // A line already held is changed through its own descriptor: a second request for it would fail
  // with EBUSY, even from the process that holds it.
  if (held != lines_.end()) {
    if (::ioctl(held->second.get(), GPIO_V2_LINE_SET_CONFIG_IOCTL, &config) < 0) {
      return failed(Doing::kReconfigureLine);
    }
    return std::nullopt;
  }
  gpio_v2_line_request request{};
  request.offsets[0] = offset;
  request.num_lines = 1;
  request.config = config;
  // The request starts zeroed and the last byte is never copied over, so a name that is too long
  // is cut but still terminated.
  std::strncpy(request.consumer, consumer_.c_str(), sizeof request.consumer - 1);
  if (::ioctl(chip_.get(), GPIO_V2_GET_LINE_IOCTL, &request) < 0)
    return failed(Doing::kRequestLine);
  // Kept in the map because the kernel frees the line once its descriptor is closed.
  lines_.emplace(offset, UniqueFd(request.fd));
  return std::nullopt;
}

std::string GpioChip::holderOf(unsigned offset) const {
  gpio_v2_line_info info{};
  info.offset = offset;
  // Asks through the chip's descriptor, which needs no claim on the line, so it also works for a
  // line that another process holds.
  if (::ioctl(chip_.get(), GPIO_V2_GET_LINEINFO_IOCTL, &info) < 0) return {};
  if ((info.flags & GPIO_V2_LINE_FLAG_USED) == 0) return {};
  return std::string(info.consumer, strnlen(info.consumer, sizeof info.consumer));
}

MaybeFailure GpioChip::write(unsigned offset, bool high) {
  const auto held = lines_.find(offset);
  if (held == lines_.end()) return SysFailure{Doing::kWriteLine, EBADF};
  gpio_v2_line_values values{};
  values.mask = kOnlyLine;
  values.bits = high ? kOnlyLine : 0;
  if (::ioctl(held->second.get(), GPIO_V2_LINE_SET_VALUES_IOCTL, &values) < 0) {
    return failed(Doing::kWriteLine);
  }
  return std::nullopt;
}

MaybeFailure GpioChip::read(unsigned offset, bool &high) {
  const auto held = lines_.find(offset);
  if (held == lines_.end()) return SysFailure{Doing::kReadLine, EBADF};
  gpio_v2_line_values values{};
  values.mask = kOnlyLine;
  if (::ioctl(held->second.get(), GPIO_V2_LINE_GET_VALUES_IOCTL, &values) < 0) {
    return failed(Doing::kReadLine);
  }
  // Assigned only on success; after a failure the caller's variable keeps its earlier value.
  high = (values.bits & kOnlyLine) != 0;
  return std::nullopt;
}

MaybeFailure GpioChip::awaitFallingEdge(unsigned offset, int timeoutMs) {
  const auto held = lines_.find(offset);
  if (held == lines_.end()) return SysFailure{Doing::kAwaitEdge, EBADF};
  pollfd waiting{held->second.get(), POLLIN, 0};
  const int ready = ::poll(&waiting, 1, timeoutMs);
  if (ready < 0 && errno != EINTR) return failed(Doing::kAwaitEdge);
  // A time-out and a signal that interrupts the wait both end here as success, so success does not
  // mean that the line fell.
  if (ready <= 0) return std::nullopt;
  // Whatever edges are queued are spent: the caller reads the level afresh.
  std::array<gpio_v2_line_event, kEventsReadAtOnce> events;
  // Edges left unread would make the next poll return at once instead of sleeping.
  if (::read(held->second.get(), events.data(), sizeof events) < 0) {
    return failed(Doing::kReadEdges);
  }
  return std::nullopt;
}

}  // namespace linux_board
