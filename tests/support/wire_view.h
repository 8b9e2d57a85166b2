// The recorded board calls as the panel sees them, one token per event:
//   C12   a command byte, correctly framed (chip select high, low, data/command
//         low, one byte on channel 0, chip select high)
//   DF9   a data byte, framed the same with data/command high
//   reset the reset line pulled low and let go
//   busy  a busy wait: a run of busy-line reads (and the clock reads between them)
//   delay(3000)
// Anything else appears as the raw call (see describe() in fake_board.h), so a byte that is
// framed wrongly shows up where it happened.
#pragma once

#include <vector>

#include "fake_board.h"
#include "golden_stream.h"

namespace tests {

Tokens wireView(const std::vector<BoardCall> &calls);

}  // namespace tests
