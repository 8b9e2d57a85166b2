// The built-in pictures as landscape PNG sources, drawn anew: what assets/
// holds and epd-image turns into src/generated/pictures.cpp.
#pragma once

#include <string>
#include <vector>

#include "png_file.h"

namespace artwork {

struct Artwork {
  std::string name;         // the array's name; the PNG is assets/NAME.png
  std::string destination;  // epd-image's destination options for it
  support::GrayPicture picture;
};

std::vector<Artwork> builtInArtwork();

}  // namespace artwork
