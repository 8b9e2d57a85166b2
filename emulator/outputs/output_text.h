// How the emulator's outputs write virtual times, refresh kinds and bytes.
#pragma once

#include <cstdint>
#include <string>

#include "emulator_types.h"

namespace emulator {

// Virtual time in seconds, cut (not rounded) to `decimals` places so that every
// output agrees on the digits it shows; the whole seconds are right-aligned in
// `secondsWidth` places.
std::string secondsText(std::uint64_t ns, int decimals, int secondsWidth = 0);

// "[   2.013456 s] text": a line of the protocol log.
std::string timedLine(std::uint64_t atNs, const std::string &text);

// Text with <, & and " written as HTML entities.
std::string htmlEscaped(const std::string &text);

// Two upper-case hex digits, as the controller's documents write bytes.
std::string hexByte(std::uint8_t value);

}  // namespace emulator
