// font_specimen OUTPUT_PNG: writes the font specimen picture.
#include <cstdio>
#include <string>

#include "png_file.h"
#include "specimen_picture.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font_specimen OUTPUT_PNG\n");
    return 2;
  }
  std::string error;
  if (!epd::writeGrayPng(argv[1], fontSpecimen(), &error)) {
    std::fprintf(stderr, "font_specimen: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
