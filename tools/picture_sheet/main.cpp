// epd_picture_sheet OUTPUT_PNG: writes the sheet of built-in pictures as the
// emulated glass shows them.
#include <cstdio>
#include <string>

#include "picture_sheet.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: epd_picture_sheet OUTPUT_PNG\n");
    return 2;
  }
  std::string error;
  if (!epd::writeGrayPng(argv[1], pictureSheet(), &error)) {
    std::fprintf(stderr, "epd_picture_sheet: cannot write %s\n", error.c_str());
    return 1;
  }
  return 0;
}
