// The committed PNG sources of the built-in pictures are what picture_art
// draws now.
#include "pictures_art.h"

#include <gtest/gtest.h>

#include "reference_picture.h"

namespace {

using namespace tests;
TEST(PictureArt, CommittedAssetsAreTheCurrentDrawings) {
  for (const artwork::Artwork &art : artwork::builtInArtwork()) {
    EXPECT_EQ(
        differenceFromReference(
            art.picture, EPD_ASSETS_DIR "/" + art.name + ".png", EPD_TEST_OUTPUT_DIR, art.name,
            "Run: cmake --preset default && cmake --build --preset default --target pictures"),
        "");
  }
}

}  // namespace
