/*
 * Sets up the pins and SPI channel, then sends single bytes, each in its own chip-select frame;
 * setUpBoard must run before framedByte.
 */
#include "board_framing.h"

#include "panel_wiring.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace support::board_framing {

void setUpBoard() {
  wiringPiSetup();
  pinMode(PIN_CS, OUTPUT);
  pinMode(PIN_RST, OUTPUT);
  pinMode(PIN_DC, OUTPUT);
  pinMode(PIN_BUSY, INPUT);
  pullUpDnControl(PIN_BUSY, PUD_DOWN);
  wiringPiSPISetup(EPD_SPI_CHANNEL, EPD_SPI_CLOCK_HZ);
}

void framedByte(bool isData, std::uint8_t value) {
  digitalWrite(PIN_CS, HIGH);
  digitalWrite(PIN_CS, LOW);
  // Set before the transfer, since the panel reads this line along with the byte.
  digitalWrite(PIN_DC, isData ? HIGH : LOW);
  // The transfer overwrites its buffer with the byte received.
  unsigned char exchanged = value;
  wiringPiSPIDataRW(EPD_SPI_CHANNEL, &exchanged, 1);
  digitalWrite(PIN_CS, HIGH);
}

}  // namespace support::board_framing
