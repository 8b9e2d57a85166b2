#include "link_model.h"

#include "timing.h"

namespace emulator {

namespace {

constexpr std::uint64_t kUs = 1000;

// Our Linux backend on a Raspberry Pi: a GPIO write or read is one ioctl on
// the GPIO character device; an SPI message one ioctl on spidev, which the
// SPI core runs in the caller; between transfers that each end their frame
// the SPI core waits its default chip-select change delay of 10 us. The Pi's
// SPI controller clocks nine cycles per byte.
constexpr std::uint64_t kGpioIoctlNs = 3 * kUs;
constexpr std::uint64_t kSpiMessageNs = 15 * kUs;
constexpr std::uint64_t kCsChangeDelayNs = 10 * kUs;
constexpr std::uint64_t kClockReadNs = 50;
constexpr std::uint64_t kSetupNs = 100 * kUs;
constexpr unsigned kPiClocksPerByte = 9;
constexpr unsigned kBitsPerByte = 8;

constexpr LinkCosts kKernelChipSelect{
    "kernel-cs",      "the Linux backend, chip select by the kernel's SPI driver",
    kGpioIoctlNs,     kGpioIoctlNs,
    kClockReadNs,     kSetupNs,
    kSpiMessageNs,    kCsChangeDelayNs,
    kPiClocksPerByte, true};
constexpr LinkCosts kBackendChipSelect{
    "gpio-cs",        "the Linux backend, chip select as a GPIO line of its own",
    kGpioIoctlNs,     kGpioIoctlNs,
    kClockReadNs,     kSetupNs,
    kSpiMessageNs,    kCsChangeDelayNs,
    kPiClocksPerByte, false};
constexpr LinkCosts kIdeal{
    "ideal", "the bytes at the bus clock, nothing else", 0, 0, 0, 0, 0, 0, kBitsPerByte, true};

}  // namespace

const LinkCosts &linkCosts(Link link) {
  switch (link) {
    case Link::BackendChipSelect:
      return kBackendChipSelect;
    case Link::Ideal:
      return kIdeal;
    case Link::KernelChipSelect:
      break;
  }
  return kKernelChipSelect;
}

std::uint64_t LinkTiming::byteNs(std::uint32_t clockHz) const {
  return (costs_->clocksPerByte * timing::kNsPerSecond + clockHz - 1) / clockHz;
}

}  // namespace emulator
