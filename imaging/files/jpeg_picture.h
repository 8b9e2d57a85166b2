// JPEG pictures (photos, mostly) as grey, through libjpeg.
#pragma once

#include <string>

#include "png_file.h"

namespace imaging {

// Whether bytes start as a JPEG file does.
bool looksLikeJpeg(const std::string &bytes);

// False with a one-line reason naming name if the bytes are not a JPEG
// picture libjpeg can read, or it is larger than support::kLargestPictureSide.
bool decodeGrayJpeg(const std::string &bytes, const std::string &name,
                    support::GrayPicture &picture, std::string &error);

}  // namespace imaging
