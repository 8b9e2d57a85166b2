// epd_panel_sheet OUTPUT_PNG: writes the demonstration screen on every panel
// of the driver's table, as their emulated glasses show it.
#include <cstdio>
#include <string>

#include "panel_sheet.h"
#include "tool_arguments.h"

int main(int argc, char **argv) {
  if (const auto status = command_line::exitBeforeRunning(
          argc, argv, 1, "usage: epd_panel_sheet OUTPUT_PNG (the screen on every panel)")) {
    return *status;
  }
  const support::GrayPicture sheet = tools::panel_sheet::panelSheet();
  if (sheet.pixels.empty()) {
    std::fprintf(stderr, "epd_panel_sheet: the emulator lacks a panel of the driver's table\n");
    return 1;
  }
  std::string error;
  if (!support::writeGrayPng(argv[1], sheet, &error)) {
    std::fprintf(stderr, "epd_panel_sheet: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
