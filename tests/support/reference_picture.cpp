/*
 * Compares grey pictures exactly, pixel for pixel, and leaves PNG files behind for a person to
 * look at when they differ. Both public functions go through one comparison that writes the files
 * and words the report; they differ in where the expected picture comes from and in what they add
 * afterwards. An empty string means equal, so callers can test the result directly.
 */
#include "reference_picture.h"

#include <cstddef>

namespace tests {
namespace {

// Empty when the two are equal; otherwise writes current (and, of the same
// size, the changed pixels in black) and says where.
std::string mismatch(const support::GrayPicture &current, const support::GrayPicture &expected,
                     const std::string &outputDir, const std::string &name,
                     const std::string &whatIsWrong) {
  const bool sameSize = current.width == expected.width && current.height == expected.height;
  // A match returns before any file is written, and leaves files of an earlier failing run in
  // place.
  if (sameSize && current.pixels == expected.pixels) return {};

  const std::string currentPath = outputDir + "/" + name + "-current.png";
  support::writeGrayPng(currentPath, current);
  std::string report = whatIsWrong + "; the current picture is " + currentPath + ".";
  // Pictures of different sizes have no pixel-to-pixel match, so they get no difference picture.
  if (sameSize) {
    // The copy supplies the width and height; the loop then overwrites each pixel.
    support::GrayPicture difference = current;
    for (std::size_t i = 0; i < difference.pixels.size(); ++i) {
      difference.pixels[i] = current.pixels[i] == expected.pixels[i] ? 255 : 0;
    }
    const std::string differencePath = outputDir + "/" + name + "-difference.png";
    support::writeGrayPng(differencePath, difference);
    report += " (changed pixels in black: " + differencePath + ")";
  }
  return report;
}

}  // namespace

std::string differenceFromReference(const support::GrayPicture &current,
                                    const std::string &referencePath, const std::string &outputDir,
                                    const std::string &name, const std::string &howToUpdate) {
  support::GrayPicture reference;
  std::string error;
  // A reference that cannot be read also counts as a difference: the reader's message is returned,
  // without the update advice and without writing the current picture.
  if (!support::readGrayPng(referencePath, reference, &error)) return error;
  const std::string report =
      mismatch(current, reference, outputDir, name, referencePath + " is out of date");
  return report.empty() ? report : report + " " + howToUpdate;
}

std::string differenceFromExpected(const support::GrayPicture &current,
                                   const support::GrayPicture &expected,
                                   const std::string &outputDir, const std::string &name) {
  const std::string expectedPath = outputDir + "/" + name + "-expected.png";
  const std::string report =
      mismatch(current, expected, outputDir, name, "the picture is not " + expectedPath);
  // The report already names this path, so the file has to be written whenever a report is
  // returned.
  if (!report.empty()) support::writeGrayPng(expectedPath, expected);
  return report;
}

}  // namespace tests
