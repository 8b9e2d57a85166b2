// The committed sheet shows the built-in pictures as the glass shows them now.
#include "picture_sheet.h"

#include <gtest/gtest.h>

#include "reference_picture.h"

namespace {

using namespace tests;
TEST(PictureSheet, CommittedSheetShowsTheCurrentPictures) {
  EXPECT_EQ(
      differenceFromReference(
          tools::picture_sheet::pictureSheet(), EPD_PICTURES_PNG, EPD_TEST_OUTPUT_DIR, "pictures",
          "Run: cmake --preset default && cmake --build --preset default --target pictures_sheet"),
      "");
}

}  // namespace
