// JPEG pictures (photos, mostly) as grey, through libjpeg.
#ifndef EPD_IMAGE_JPEG_PICTURE_H
#define EPD_IMAGE_JPEG_PICTURE_H

#include <string>

#include "png_file.h"

namespace epd_image {

// Whether bytes start as a JPEG file does.
bool looksLikeJpeg(const std::string &bytes);

// False with a one-line reason naming name if the bytes are not a JPEG
// picture libjpeg can read, or it is larger than epd::kLargestPictureSide.
bool decodeGrayJpeg(const std::string &bytes, const std::string &name, epd::GrayPicture &picture,
                    std::string &error);

}  // namespace epd_image

#endif
