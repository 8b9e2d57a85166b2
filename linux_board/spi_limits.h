// How many one-byte transfers one spidev message may carry, as this kernel
// allows it.
#ifndef EPDLINUX_SPI_LIMITS_H
#define EPDLINUX_SPI_LIMITS_H

#include <cstddef>

namespace epdlinux {

// The smaller of spidev's buffer (its bufsiz parameter, in bytes) and what
// the size field of an SPI_IOC_MESSAGE request can describe; 1, so nothing is
// queued, when the buffer size cannot be read.
std::size_t oneByteTransfersPerMessage();

}  // namespace epdlinux

#endif
