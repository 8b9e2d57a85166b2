// epd_font_specimen OUTPUT_PNG: writes the font specimen picture.
#include <cstdio>
#include <string>

#include "png_file.h"
#include "specimen_picture.h"
#include "tool_arguments.h"

// Any status from the argument check ends the run before argv[1] is read; otherwise the specimen
// is drawn and written there, and a failed write reports its error and returns 1.
int main(int argc, char **argv) {
  if (const auto status = command_line::exitBeforeRunning(
          argc, argv, 1, "usage: epd_font_specimen OUTPUT_PNG (the font specimen picture)")) {
    return *status;
  }
  std::string error;
  if (!support::writeGrayPng(argv[1], tools::specimen::fontSpecimen(), &error)) {
    std::fprintf(stderr, "epd_font_specimen: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
