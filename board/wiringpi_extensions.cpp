// board_failure.h and board_place.h for the board library itself. It ends
// the program when its set-up fails unless its environment asks it for return
// codes, which a program that hears failures does; the driver then sees the
// failed set-up. It keeps no line of its own: its failures are its own
// console lines. The definitions are weak: a program of this build that also
// links the emulator (the docs' picture tools) takes the emulator's.
#include <stdlib.h>

#include <string>

#include "board_failure.h"
#include "board_place.h"
#include "host_boot.h"
#include "panel_wiring.h"

namespace {
constexpr const char *kReturnCodesVariable = "WIRINGPI_CODES";
}

#define EPD_BOARD_DEFAULT __attribute__((weak))

extern "C" {

EPD_BOARD_DEFAULT void epd_board_report_failures(int report) {
  if (report) {
    setenv(kReturnCodesVariable, "1", 1);
  } else {
    unsetenv(kReturnCodesVariable);
  }
}

EPD_BOARD_DEFAULT const char *epd_board_failure(void) { return nullptr; }

EPD_BOARD_DEFAULT void epd_board_clear_failure(void) {}

EPD_BOARD_DEFAULT const char *epd_board_panel_place(void) {
  static const std::string place = "wiringpi SPI channel " + std::to_string(EPD_SPI_CHANNEL);
  return place.c_str();
}

EPD_BOARD_DEFAULT const char *epd_board_boot_identity(void) {
  static const std::string identity = board::hostBootIdentity();
  return identity.c_str();
}

EPD_BOARD_DEFAULT long long epd_board_wall_seconds(void) { return board::hostWallSeconds(); }

}  // extern "C"
