/*
 * Reads the reference, compares size and pixels, and on a mismatch writes pictures to look at and
 * describes them in the returned text.
 */
#include "reference_picture.h"

#include <cstddef>

namespace epd_test {

std::string differenceFromReference(const epd::GrayPicture &current,
                                    const std::string &referencePath, const std::string &outputDir,
                                    const std::string &name, const std::string &howToUpdate) {
  epd::GrayPicture reference;
  std::string error;
  // An unreadable reference returns the reader's error, and no picture is written.
  if (!epd::readGrayPng(referencePath, reference, &error)) return error;

  // Pixels alone are not enough: blank pictures of 10 by 20 and 20 by 10 hold equal lists.
  const bool sameSize = current.width == reference.width && current.height == reference.height;
  if (sameSize && current.pixels == reference.pixels) return {};

  const std::string currentPath = outputDir + "/" + name + "-current.png";
  epd::writeGrayPng(currentPath, current);
  std::string report =
      referencePath + " is out of date; the current picture is " + currentPath + ". " + howToUpdate;
  if (sameSize) {
    // The copy supplies the dimensions; every pixel is then overwritten.
    epd::GrayPicture difference = current;
    for (std::size_t i = 0; i < difference.pixels.size(); ++i) {
      difference.pixels[i] = current.pixels[i] == reference.pixels[i] ? 255 : 0;
    }
    const std::string differencePath = outputDir + "/" + name + "-difference.png";
    epd::writeGrayPng(differencePath, difference);
    report += " (changed pixels in black: " + differencePath + ")";
  }
  return report;
}

}  // namespace epd_test
