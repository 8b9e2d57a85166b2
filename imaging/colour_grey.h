// Colour to grey with the weights Pillow's convert("1") gives red, green and
// blue, in thousandths and cut rather than rounded, so that a colour picture
// comes out as Pillow makes it black and white.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// count pixels of red, green, blue (bytesPerPixel 3) or red, green, blue and
// a byte left alone (bytesPerPixel 4, as Pillow holds an "RGB" picture) to
// count greys.
void greyOfColour(const std::uint8_t *colour, int bytesPerPixel, std::size_t count,
                  std::uint8_t *grey);

}  // namespace imaging
