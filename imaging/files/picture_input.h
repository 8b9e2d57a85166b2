// A picture given to epd-image, PNG or JPEG (told apart by their first
// bytes), as grey.
#ifndef EPD_IMAGE_PICTURE_INPUT_H
#define EPD_IMAGE_PICTURE_INPUT_H

#include <string>

#include "png_file.h"

namespace epd_image {

// path names a regular file or is "-" for standard input. False with a
// one-line reason naming path.
bool readPicture(const std::string &path, epd::GrayPicture &picture, std::string &error);

}  // namespace epd_image

#endif
