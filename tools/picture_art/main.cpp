// picture_art ASSETS_DIR: draws the built-in pictures' sources as
// ASSETS_DIR/NAME.png.
#include <cstdio>
#include <string>

#include "pictures_art.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_art ASSETS_DIR\n");
    return 2;
  }
  for (const picture_art::Artwork &art : picture_art::builtInArtwork()) {
    const std::string path = std::string(argv[1]) + "/" + art.name + ".png";
    std::string error;
    if (!epd::writeGrayPng(path, art.picture, &error)) {
      std::fprintf(stderr, "picture_art: cannot write %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
