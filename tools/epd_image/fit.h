// --fit: a picture of any size scaled to fit a destination, aspect kept,
// centred on white.
#ifndef EPD_IMAGE_FIT_H
#define EPD_IMAGE_FIT_H

#include "png_file.h"

namespace epd_image {

epd::GrayPicture fitInto(const epd::GrayPicture &source, int width, int height);

}  // namespace epd_image

#endif
