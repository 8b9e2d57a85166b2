// epd_picture_art ASSETS_DIR: draws the built-in pictures' sources as
// ASSETS_DIR/NAME.png. epd_picture_art --list: a line for each, its name and
// epd-image's destination options for it, for picture_sources.cmake.
#include <cstdio>
#include <string>

#include "pictures_art.h"
#include "tool_arguments.h"

int main(int argc, char **argv) {
  if (const auto status = command_line::exitBeforeRunning(
          argc, argv, 1, "usage: epd_picture_art ASSETS_DIR | --list", {"--list"})) {
    return *status;
  }
  const std::string argument = argv[1];
  for (const artwork::Artwork &art : artwork::builtInArtwork()) {
    if (argument == "--list") {
      std::printf("%s %s\n", art.name.c_str(), art.destination.c_str());
      continue;
    }
    const std::string path = argument + "/" + art.name + ".png";
    std::string error;
    if (!support::writeGrayPng(path, art.picture, &error)) {
      std::fprintf(stderr, "epd_picture_art: cannot write %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
