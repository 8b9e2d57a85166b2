// Comparing a picture with a committed reference, or with one a test made; on
// a mismatch the current picture and the changed pixels are written where a
// person can open them.
#pragma once

#include <string>

#include "png_file.h"

namespace tests {

// Empty when current equals the picture at referencePath. Otherwise a report
// naming NAME-current.png and (same size only) NAME-difference.png, changed
// pixels in black, both in outputDir, and how to update the reference.
std::string differenceFromReference(const support::GrayPicture &current,
                                    const std::string &referencePath, const std::string &outputDir,
                                    const std::string &name, const std::string &howToUpdate);

// Empty when current equals expected, a picture made in the test. Otherwise a
// report naming NAME-current.png, NAME-expected.png and (same size only)
// NAME-difference.png, changed pixels in black, all in outputDir.
std::string differenceFromExpected(const support::GrayPicture &current,
                                   const support::GrayPicture &expected,
                                   const std::string &outputDir, const std::string &name);

}  // namespace tests
