// The committed grey pictures are stored exactly as the project's encoder
// writes them, so that a redraw target leaves them unmodified unless their
// pixels change. Colour pictures (the page's screenshot) come from a browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "png_file.h"

namespace {

namespace fs = std::filesystem;

// The colour type byte of a PNG file: after the signature, the IHDR chunk's
// length, type, width, height and bit depth.
constexpr std::size_t kColourTypeOffset = 25;
constexpr char kGreyColourType = 0;

std::string bytesOf(const fs::path &path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(StoredPictures, EveryGreyPictureIsStoredAsTheEncoderWritesIt) {
  unsigned checked = 0;
  for (const char *folder : {EPD_ASSETS_DIR, EPD_DOCS_DIR}) {
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".png") continue;
      const std::string stored = bytesOf(entry.path());
      ASSERT_GT(stored.size(), kColourTypeOffset) << entry.path();
      if (stored[kColourTypeOffset] != kGreyColourType) continue;
      SCOPED_TRACE(entry.path().string());
      support::GrayPicture picture;
      std::string error;
      ASSERT_TRUE(support::readGrayPng(entry.path().string(), picture, &error)) << error;
      EXPECT_TRUE(support::encodeGrayPng(picture) == stored)
          << "same pixels, stored with other encoder settings: run its redraw target";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u) << "no grey pictures in " EPD_ASSETS_DIR " or " EPD_DOCS_DIR;
}

}  // namespace
