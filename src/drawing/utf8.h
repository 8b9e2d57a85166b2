// Reading UTF-8 one code point at a time, strictly: anything but the shortest
// form of a scalar value is refused byte by byte.
#pragma once

#include <stdint.h>

namespace drawing {

// Returned for a byte that does not start a well-formed sequence: a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate or a
// value past U+10FFFF. Not a code point, so no font can have a glyph for it.
constexpr uint32_t kMalformedByte = 0xFFFFFFFF;

// The code point that starts at `text`, moving `text` past it; a malformed
// sequence moves it by one byte only, so that each of its bytes is reported.
// Never reads past a zero byte, which no sequence may contain.
uint32_t nextCodePoint(const char *&text);

}  // namespace drawing
