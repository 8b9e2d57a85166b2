// epd_demo_picture OUTPUT_PNG: writes the demonstration screen as the
// emulator shows it.
#include <cstdio>
#include <string>

#include "demo_picture.h"
#include "tool_arguments.h"

int main(int argc, char **argv) {
  // This must come first, as argv[1] is used below without another check.
  if (const auto status = command_line::exitBeforeRunning(
          argc, argv, 1, "usage: epd_demo_picture OUTPUT_PNG (the demonstration screen)")) {
    return *status;
  }
  const support::GrayPicture picture = tools::demo_picture::demoScreenPicture();
  // An empty picture is how demoScreenPicture reports a wrong refresh count. Leaving here, before
  // the write, means the output path is not touched.
  if (picture.pixels.empty()) {
    std::fprintf(stderr,
                 "epd_demo_picture: the demo script did not refresh the panel three times\n");
    return 1;
  }
  std::string error;
  if (!support::writeGrayPng(argv[1], picture, &error)) {
    std::fprintf(stderr, "epd_demo_picture: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
