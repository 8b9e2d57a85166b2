// Golden byte streams as tokens ("C12", "DF9", "reset", "busy", ...; see
// wire_view.h), whoever recorded the actual stream: the fake board or the fake
// kernel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tests {

using Tokens = std::vector<std::string>;

// Expands a golden text into tokens: whitespace separates tokens, "DFF*4000"
// repeats a token, "frame" stands for the data bytes of the given frame.
Tokens golden(const std::string &text, const std::uint8_t *frame = nullptr,
              std::size_t frameBytes = 0);

// The parts one after the other.
Tokens concat(std::initializer_list<Tokens> parts);

// Equal streams, or where they first part; a longer actual stream fails with
// what is left over.
testing::AssertionResult sameStream(const Tokens &actual, const Tokens &expected);

}  // namespace tests
