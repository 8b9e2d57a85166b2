// board_place.h on the kernel's devices: the panel is where its SPI device
// and GPIO chip are, powered while the machine is.
#include <string>

#include "board_place.h"
#include "device_path.h"
#include "host_boot.h"
#include "panel_wiring.h"

extern "C" const char *epd_board_panel_place(void) {
  static std::string place;
  place =
      "linux " + linux_board::spiDevicePath(EPD_SPI_CHANNEL) + " " + linux_board::gpioChipPath();
  return place.c_str();
}

extern "C" const char *epd_board_boot_identity(void) {
  static const std::string identity = board::hostBootIdentity();
  return identity.c_str();
}

extern "C" long long epd_board_wall_seconds(void) { return board::hostWallSeconds(); }
