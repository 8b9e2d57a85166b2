// The board library's calls, answered by the emulated board and panel.
#include "board_place.h"
#include "emulator.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

using epdemu::emulator;

extern "C" {

int wiringPiSetup(void) { return emulator().setup(); }
void pinMode(int pin, int mode) { emulator().pinMode(pin, mode); }
void pullUpDnControl(int pin, int pud) { emulator().pullUpDown(pin, pud); }
void digitalWrite(int pin, int value) { emulator().digitalWrite(pin, value); }
int digitalRead(int pin) { return emulator().digitalRead(pin); }
void delay(unsigned int howLong) { emulator().delay(howLong); }
unsigned int millis(void) { return emulator().millis(); }
int wiringPiSPISetup(int channel, int speed) { return emulator().spiSetup(channel, speed); }
int wiringPiSPIDataRW(int channel, unsigned char *data, int len) {
  return emulator().spiTransfer(channel, data, len);
}
const char *epd_board_panel_place(void) {
  static std::string place;
  place = emulator().panelPlace();
  return place.empty() ? nullptr : place.c_str();
}
const char *epd_board_boot_identity(void) {
  static std::string identity;
  identity = emulator().bootIdentity();
  return identity.c_str();
}
long long epd_board_wall_seconds(void) { return emulator().wallSeconds(); }
}
