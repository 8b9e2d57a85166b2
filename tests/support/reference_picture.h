// Comparing a picture with a committed reference; on a mismatch the current
// picture and the changed pixels are written where a person can open them.
#ifndef EPD_TESTS_SUPPORT_REFERENCE_PICTURE_H
#define EPD_TESTS_SUPPORT_REFERENCE_PICTURE_H

#include <string>

#include "png_file.h"

namespace epd_test {

// Empty when current equals the picture at referencePath. Otherwise a report
// naming NAME-current.png and (same size only) NAME-difference.png, changed
// pixels in black, both in outputDir, and how to update the reference.
std::string differenceFromReference(const epd::GrayPicture &current,
                                    const std::string &referencePath, const std::string &outputDir,
                                    const std::string &name, const std::string &howToUpdate);

}  // namespace epd_test

#endif
