// A picture given to epd-image, PNG or JPEG (told apart by their first
// bytes), as grey.
#pragma once

#include <string>

#include "png_file.h"

namespace imaging {

// path names a regular file or is "-" for standard input. False with a
// one-line reason naming path.
bool readPicture(const std::string &path, support::GrayPicture &picture, std::string &error);

}  // namespace imaging
