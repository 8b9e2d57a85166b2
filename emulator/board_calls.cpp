// The board library's calls, answered by the emulated board and panel.
#include "board_place.h"
#include "emulator.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

using emulator::theEmulator;

extern "C" {

int wiringPiSetup(void) { return theEmulator().setup(); }
void pinMode(int pin, int mode) { theEmulator().pinMode(pin, mode); }
void pullUpDnControl(int pin, int pud) { theEmulator().pullUpDown(pin, pud); }
void digitalWrite(int pin, int value) { theEmulator().digitalWrite(pin, value); }
int digitalRead(int pin) { return theEmulator().digitalRead(pin); }
void delay(unsigned int howLong) { theEmulator().delay(howLong); }
unsigned int millis(void) { return theEmulator().millis(); }
int wiringPiSPISetup(int channel, int speed) { return theEmulator().spiSetup(channel, speed); }
int wiringPiSPIDataRW(int channel, unsigned char *data, int len) {
  // The buffer is both input and output: after a transfer that succeeds, the bytes sent have been
  // overwritten by the answer.
  return theEmulator().spiTransfer(channel, data, len);
}
const char *epd_board_panel_place(void) {
  // Static, so that the pointer handed out outlives the call. The next call assigns the string
  // again, so a caller that wants to keep the text has to copy it first.
  static std::string place;
  place = theEmulator().panelPlace();
  // Null tells the caller that no place is kept.
  return place.empty() ? nullptr : place.c_str();
}
const char *epd_board_boot_identity(void) {
  static std::string identity;
  identity = theEmulator().bootIdentity();
  return identity.c_str();
}
long long epd_board_wall_seconds(void) { return theEmulator().wallSeconds(); }
}
