// Pictures as the frames that epd sends: a whole glass, or a smaller picture
// placed at a landscape position on an otherwise white frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dither.h"
#include "epd_landscape.h"
#include "epd_panel.h"
#include "epd_text.h"
#include "png_file.h"

namespace tools::epd {

struct PlacedPicture {
  std::vector<std::uint8_t> frame;  // the panel's frame, in the frame writes' order
  EPD_LandscapeRect rect{};         // where the picture lies on the glass
};

// False with the reason (words that follow the picture's name) when the
// picture does not lie wholly on the panel's glass at (x, y).
bool placePicture(const EPD_PanelRow &panel, const support::GrayPicture &picture, int x, int y,
                  const imaging::Quantise &quantise, PlacedPicture &placed, std::string &problem);

// The UTF-8 font whose cells are `height` rows tall, or null.
const GuiUtf8Font *fontOfHeight(int height);

// text (UTF-8) in the font fontOfHeight(fontHeight) names, at (x, y), black
// on white; the rectangle is its lines' widest width by their height. False
// with the reason when the text draws nothing or does not lie wholly on the
// glass.
bool placeText(const EPD_PanelRow &panel, const std::string &text, int fontHeight, int x, int y,
               PlacedPicture &placed, std::string &problem);

}  // namespace tools::epd
