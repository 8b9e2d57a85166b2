// How the emulator's outputs write virtual times.
#ifndef EPDEMU_OUTPUT_TEXT_H
#define EPDEMU_OUTPUT_TEXT_H

#include <cstdint>
#include <string>

namespace epdemu {

// Virtual time in seconds, cut (not rounded) to `decimals` places so that every
// output agrees on the digits it shows; the whole seconds are right-aligned in
// `secondsWidth` places.
std::string secondsText(std::uint64_t ns, int decimals, int secondsWidth = 0);

}  // namespace epdemu

#endif
