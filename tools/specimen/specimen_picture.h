// The font specimen: every glyph of the five fonts, ASCII and beyond,
// enlarged on a faint pixel grid with the baseline marked, the demo screen's
// strings and running text (UTF-8 too), so the designs can be judged by eye.
#pragma once

#include "png_file.h"

namespace tools::specimen {

support::GrayPicture fontSpecimen();

}  // namespace tools::specimen
