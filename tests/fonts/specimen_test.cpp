// The committed specimen picture shows the fonts as they are now.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "png_file.h"
#include "specimen_picture.h"

namespace {

TEST(FontSpecimen, CommittedPictureShowsTheCurrentGlyphs) {
  const epd::GrayPicture current = fontSpecimen();
  epd::GrayPicture committed;
  std::string error;
  ASSERT_TRUE(epd::readGrayPng(EPD_SPECIMEN_PNG, committed, &error)) << error;

  const bool sameSize = current.width == committed.width && current.height == committed.height;
  if (sameSize && current.pixels == committed.pixels) return;

  const std::string currentPath = std::string(EPD_TEST_OUTPUT_DIR) + "/font-specimen-current.png";
  epd::writeGrayPng(currentPath, current);
  std::string report = "docs/font-specimen.png is out of date; the current picture is " +
                       currentPath + ". Run: cmake --build build/default --target specimen";
  if (sameSize) {
    epd::GrayPicture difference = current;
    for (std::size_t i = 0; i < difference.pixels.size(); ++i) {
      difference.pixels[i] = current.pixels[i] == committed.pixels[i] ? 255 : 0;
    }
    const std::string differencePath =
        std::string(EPD_TEST_OUTPUT_DIR) + "/font-specimen-difference.png";
    epd::writeGrayPng(differencePath, difference);
    report += " (changed pixels in black: " + differencePath + ")";
  }
  ADD_FAILURE() << report;
}

}  // namespace
