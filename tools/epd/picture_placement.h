// Pictures as the frames that epd sends: a whole glass, or a smaller picture
// placed at a position of the glass as the viewer sees it (landscape unless
// the panel is mounted turned) on an otherwise white frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dither.h"
#include "epd_landscape.h"
#include "epd_panel.h"
#include "epd_text.h"
#include "png_file.h"
#include "text_picture.h"

namespace tools::epd {

struct PlacedPicture {
  std::vector<std::uint8_t> frame;  // the panel's frame, in the frame writes' order
  EPD_LandscapeRect rect{};         // where the picture lies on the landscape glass
};

// False with the reason (words that follow the picture's name) when the
// picture does not lie wholly on the panel's glass at (x, y) of the glass as
// the panel mounted at `rotation` is seen. It is made black and white as it
// is given, then turned.
bool placePicture(const EPD_PanelRow &panel, const support::GrayPicture &picture, int x, int y,
                  int rotation, const imaging::Quantise &quantise, PlacedPicture &placed,
                  std::string &problem);

// text (UTF-8) laid out as textPicture does, black on white, at (x, y) as for
// placePicture. False with the reason when the text draws nothing, does not
// fit its box or does not lie wholly on the glass.
bool placeText(const EPD_PanelRow &panel, const std::string &text, const TextLayout &layout, int x,
               int y, int rotation, PlacedPicture &placed, std::string &problem);

}  // namespace tools::epd
