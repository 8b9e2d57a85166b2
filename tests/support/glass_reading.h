// What the emulated panel's glass shows, read in memory terms.
#ifndef EPD_TESTS_SUPPORT_GLASS_READING_H
#define EPD_TESTS_SUPPORT_GLASS_READING_H

#include <cstdint>

namespace epd_test {

// Byte `byte` of memory line `line` as the glass shows it now.
std::uint8_t glassByte(int line, int byte);

}  // namespace epd_test

#endif
