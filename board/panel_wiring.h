// How the panel is wired to the board: its four lines by the board library's
// pin numbers (the README's wiring table gives the Broadcom GPIO and header
// pins), and the SPI channel and clock it is driven on. The driver, the
// emulator, the tests, the benchmarks and the fuzz target all read it here.
#pragma once

enum {
  PIN_CS = 10,
  PIN_RST = 0,
  PIN_DC = 6,
  PIN_BUSY = 5,
};

enum {
  EPD_SPI_CHANNEL = 0,
  EPD_SPI_CLOCK_HZ = 8000000,
};
