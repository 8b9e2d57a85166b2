// epd_picture_sheet OUTPUT_PNG: writes the sheet of built-in pictures as the
// emulated glass shows them.
#include <cstdio>
#include <string>

#include "picture_sheet.h"
#include "tool_arguments.h"

int main(int argc, char **argv) {
  if (const auto status = command_line::exitBeforeRunning(
          argc, argv, 1,
          "usage: epd_picture_sheet OUTPUT_PNG (the built-in pictures on the glass)")) {
    return *status;
  }
  std::string error;
  if (!support::writeGrayPng(argv[1], tools::picture_sheet::pictureSheet(), &error)) {
    std::fprintf(stderr, "epd_picture_sheet: cannot write %s\n", error.c_str());
    return 1;
  }
  return 0;
}
