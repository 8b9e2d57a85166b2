// The built-in pictures as landscape PNG sources, drawn anew: what assets/
// holds and epd-image turns into src/generated/pictures.cpp.
#ifndef EPD_PICTURE_ART_PICTURES_ART_H
#define EPD_PICTURE_ART_PICTURES_ART_H

#include <string>
#include <vector>

#include "png_file.h"

namespace picture_art {

struct Artwork {
  std::string name;         // the array's name; the PNG is assets/NAME.png
  std::string destination;  // epd-image's destination options for it
  epd::GrayPicture picture;
};

std::vector<Artwork> builtInArtwork();

}  // namespace picture_art

#endif
