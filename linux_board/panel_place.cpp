// board_place.h on the kernel's devices: the panel is where its SPI device
// and GPIO chip are.
#include <string>

#include "board_place.h"
#include "device_path.h"
#include "panel_wiring.h"

extern "C" const char *epd_board_panel_place(void) {
  static std::string place;
  place =
      "linux " + linux_board::spiDevicePath(EPD_SPI_CHANNEL) + " " + linux_board::gpioChipPath();
  return place.c_str();
}
