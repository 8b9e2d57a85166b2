// Pictures as the frames that epd sends: a whole glass, or a smaller picture
// placed at a landscape position on an otherwise white frame.
#ifndef EPD_SHELL_PICTURE_PLACEMENT_H
#define EPD_SHELL_PICTURE_PLACEMENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "dither.h"
#include "epd_part_window.h"
#include "png_file.h"

namespace epd_shell {

struct PlacedPicture {
  std::vector<std::uint8_t> frame;  // EPD_FRAME_BYTES, the frame writes' order
  EPD_LandscapeRect rect{};         // where the picture lies on the glass
};

// False with the reason (words that follow the picture's name) when the
// picture does not lie wholly on the glass at (x, y).
bool placePicture(const epd::GrayPicture &picture, int x, int y,
                  const epd_image::Quantise &quantise, PlacedPicture &placed, std::string &problem);

}  // namespace epd_shell

#endif
