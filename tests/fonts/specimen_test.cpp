// The committed specimen picture shows the fonts as they are now.
#include <gtest/gtest.h>

#include "reference_picture.h"
#include "specimen_picture.h"

namespace {

using namespace tests;
TEST(FontSpecimen, CommittedPictureShowsTheCurrentGlyphs) {
  EXPECT_EQ(
      differenceFromReference(
          tools::specimen::fontSpecimen(), EPD_SPECIMEN_PNG, EPD_TEST_OUTPUT_DIR, "font-specimen",
          "Run: cmake --preset default && cmake --build --preset default --target specimen"),
      "");
}

}  // namespace
