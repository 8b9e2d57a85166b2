// The recorded board calls as the panel sees them, one token per event:
//   C12   a command byte, correctly framed (chip select high, low, data/command
//         low, one byte on channel 0, chip select high)
//   DF9   a data byte, framed the same with data/command high
//   reset the reset line pulled low and let go
//   busy  a busy wait: a run of busy-line reads (and the clock reads between them)
//   delay(3000)
// Anything else appears as the raw call (see fake::describe), so a byte that is
// framed wrongly shows up where it happened.
#ifndef EPD_TESTS_WIRE_VIEW_H
#define EPD_TESTS_WIRE_VIEW_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_board.h"

namespace fake {

using Tokens = std::vector<std::string>;

Tokens wireView(const std::vector<BoardCall> &calls);

// Expands a golden text into tokens: whitespace separates tokens, "DFF*4000"
// repeats a token, "frame" stands for the data bytes of the given frame.
Tokens golden(const std::string &text, const std::uint8_t *frame = nullptr,
              std::size_t frameBytes = 0);

// Equal streams, or where they first part; a longer actual stream fails with
// what is left over.
testing::AssertionResult sameStream(const Tokens &actual, const Tokens &expected);

}  // namespace fake

#endif
