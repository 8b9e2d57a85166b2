// The font specimen: every glyph of the five fonts, ASCII and beyond,
// enlarged on a faint pixel grid with the baseline marked, the demo screen's
// strings and running text (UTF-8 too), so the designs can be judged by eye.
#ifndef EPD_SPECIMEN_PICTURE_H
#define EPD_SPECIMEN_PICTURE_H

#include "png_file.h"

epd::GrayPicture fontSpecimen();

#endif
