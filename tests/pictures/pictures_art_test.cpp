// The committed PNG sources of the built-in pictures are what picture_art
// draws now.
#include "pictures_art.h"

#include <gtest/gtest.h>

#include "reference_picture.h"

namespace {

using namespace epd_test;
TEST(PictureArt, CommittedAssetsAreTheCurrentDrawings) {
  for (const picture_art::Artwork &art : picture_art::builtInArtwork()) {
    EXPECT_EQ(
        differenceFromReference(
            art.picture, EPD_ASSETS_DIR "/" + art.name + ".png", EPD_TEST_OUTPUT_DIR, art.name,
            "Run: cmake --preset default && cmake --build --preset default --target pictures"),
        "");
  }
}

}  // namespace
