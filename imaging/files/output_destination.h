// Where an output goes. "-" is standard output. A device or a FIFO is written
// into, as a shell redirection would. A symbolic link is followed: the file it
// leads to is replaced and the link stays. A new or regular file is written to
// a temporary file beside it and renamed over it only once complete, so a
// failure never leaves half a file and an earlier file stays as it was.
#pragma once

#include <ostream>
#include <string>

#include "png_file.h"

namespace imaging {

// False with a one-line reason in error.
bool writeOutput(const std::string &path, const std::string &bytes, std::ostream &standardOutput,
                 std::string &error);
bool writePngOutput(const std::string &path, const support::GrayPicture &picture,
                    std::ostream &standardOutput, std::string &error);

}  // namespace imaging
