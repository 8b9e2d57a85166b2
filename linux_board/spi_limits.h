// How many one-byte transfers one spidev message may carry, as this kernel
// allows it.
#pragma once

#include <cstddef>

namespace linux_board {

// The smaller of spidev's buffer (its bufsiz parameter, in bytes) and what
// the size field of an SPI_IOC_MESSAGE request can describe; 1, so nothing is
// queued, when the buffer size cannot be read.
std::size_t oneByteTransfersPerMessage();

}  // namespace linux_board
