// Outputs are written to a temporary file beside the destination and renamed
// over it only once complete, so a failure never leaves half a file.
#ifndef EPD_IMAGE_ATOMIC_OUTPUT_H
#define EPD_IMAGE_ATOMIC_OUTPUT_H

#include <string>

#include "png_file.h"

namespace epd_image {

// False with a one-line reason in error.
bool writeTextAtomically(const std::string &path, const std::string &text, std::string &error);
bool writePngAtomically(const std::string &path, const epd::GrayPicture &picture,
                        std::string &error);

}  // namespace epd_image

#endif
