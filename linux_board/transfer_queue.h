// One-byte SPI transfers wait in a queue and go to the kernel together, each
// still in its own chip-select frame. The other board calls keep the wire as
// the driver wrote it: whatever would show the panel a line change, a pause
// or an answer sends the queue first.
#pragma once

#include <cstdint>

namespace linux_board {

// Queues a byte on an open channel, after sending what the other channel has
// queued: bytes go out in the order they came, whatever their channel. False
// when a transfer failed (said once for the channel).
bool queueTransfer(int channel, std::uint8_t byte);

// Sends what is queued, now: before a read, a level or mode change, a wait
// or a clock read, and at exit. A pause since the last queued byte that the
// backend could not see (the driver's spin wait) is kept between that byte
// and what follows.
void settleQueuedTransfers();

// For a board call that changes nothing on the wire: settles the queue after
// such a pause, so that the pause stays on the wire.
void noteBoardCall();

}  // namespace linux_board
