/*
 * Implements the fixed C interface for the 2.13 panel by passing that panel's row to the shared
 * driver sequences. The byte-level link, board setup and busy-loop delay are written out here;
 * initialisation, refresh, frame and window calls are thin wrappers that choose a row field, a
 * memory or an option. A program sets up the pins first, initialises the controller next, and then
 * writes frames or windows.
 */
#include "2in13_epd.h"

#include "driver/2in13_epd_commands.h"
#include "driver/epd_link.h"
#include "driver/epd_panel_check.h"
#include "driver/epd_panel_sequences.h"
#include "driver/epd_panel_table.h"
#include "driver/epd_report_record.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

using namespace driver;

// The fixed interface drives the "2.13" row; its constants are that row's.
static_assert(kPanel2in13.bytesPerLine == EPD_WIDTH_BYTES);
static_assert(kPanel2in13.visibleHeight == EPD_HEIGHT);
// Callers size frames by EPD_FRAME_BYTES, 16 x 250 = 4000, while writeFrame is given the row and
// no length. If the two drifted apart, the driver could read past a caller's buffer, so the build
// stops instead.
static_assert(frameBytes(kPanel2in13) == EPD_FRAME_BYTES);
static_assert(kPanel2in13.visibleWidth == EPD_VISIBLE_WIDTH);

namespace {

constexpr int kChipSelected = LOW;
constexpr int kChipReleased = HIGH;
// The level of PIN_DC tells the controller whether the byte is a command or data for it.
constexpr int kCommandByte = LOW;
constexpr int kDataByte = HIGH;

// A count of loop turns, not a time: how long it lasts depends on the processor's speed.
constexpr unsigned int kSpinsPerCount = 12000;

void writeByte(int dataCommand, uint8_t value) {
  // Raised first even when already high, so every byte starts on a fresh frame.
  digitalWrite(PIN_CS, kChipReleased);
  digitalWrite(PIN_CS, kChipSelected);
  // Set before the transfer, since the controller reads this pin along with the byte.
  digitalWrite(PIN_DC, dataCommand);
  // wiringPi overwrites the buffer with what it received, so a local copy is sent and the answer
  // is dropped.
  unsigned char exchanged = value;
  wiringPiSPIDataRW(EPD_SPI_CHANNEL, &exchanged, 1);
  digitalWrite(PIN_CS, kChipReleased);
}

void showFiveWindows(unsigned xA, unsigned yA, const uint8_t *dataA, unsigned xB, unsigned yB,
                     const uint8_t *dataB, unsigned xC, unsigned yC, const uint8_t *dataC,
                     unsigned xD, unsigned yD, const uint8_t *dataD, unsigned xE, unsigned yE,
                     const uint8_t *dataE, unsigned lines, unsigned pixels, SecondMemory second) {
  // The prefix is needed: inside this namespace the plain name finds the wrapper itself and hides
  // the driver's function. The letters label the windows in order.
  driver::showFiveWindows(kPanel2in13,
                          {{"A", xA, yA, dataA},
                           {"B", xB, yB, dataB},
                           {"C", xC, yC, dataC},
                           {"D", xD, yD, dataD},
                           {"E", xE, yE, dataE}},
                          lines, pixels, second);
}

}  // namespace

extern "C" {

// Returns nothing, so a failed setup is recorded with noteFault and the remaining steps still run.
// Call it before anything that drives the pins or SPI.
void EPD_GPIO_Init(void) {
  consoleLine("Init gpio for wiringpi\r");
  if (wiringPiSetup() < 0) {
    noteFault(EPD_FAULT_BOARD_SETUP);
    consoleLine("wiringPi lib init failed! \r");
  }
  pinMode(PIN_CS, OUTPUT);
  pinMode(PIN_RST, OUTPUT);
  pinMode(PIN_DC, OUTPUT);
  pinMode(PIN_BUSY, INPUT);
  pullUpDnControl(PIN_BUSY, PUD_DOWN);  // an unplugged panel reads as idle
  if (wiringPiSPISetup(EPD_SPI_CHANNEL, EPD_SPI_CLOCK_HZ) < 0) noteFault(EPD_FAULT_BOARD_SETUP);
}

void Epaper_Write_Command(uint8_t command) { writeByte(kCommandByte, command); }

void Epaper_Write_Data(uint8_t value) { writeByte(kDataByte, value); }

void Epaper_READBUSY(void) { waitWhileBusy(); }

void delay_xms(unsigned int count) {
  for (unsigned int round = 0; round < count; ++round) {
    // volatile keeps the compiler from removing the empty loop. A count of 2 makes 24000 turns,
    // and 0 returns at once.
    for (volatile unsigned int spin = kSpinsPerCount; spin > 0; spin = spin - 1) {
    }
  }
}

void EPD_HW_Init(void) { initialise(kPanel2in13, UpdateControl1::AsTheRowSays); }

// Differs from EPD_HW_Init just in the UpdateControl1 choice.
void EPD_HW_Init_GUI(void) { initialise(kPanel2in13, UpdateControl1::Left); }

void EPD_HW_Init_Fast(void) { initialiseFast(kPanel2in13); }

// This and the next two calls start a refresh with the row's setting for that kind. They send no
// picture, so the memory has to be written beforehand.
void EPD_Update(void) { activate(kPanel2in13.fullRefresh); }

void EPD_Update_Fast(void) { activate(kPanel2in13.fastRefresh); }

void EPD_Part_Update(void) { activate(kPanel2in13.partialRefresh); }

void EPD_DeepSleep(void) { deepSleep(); }

// Frames go wherever the last initialisation left the address counters.
void EPD_Display(const uint8_t *frame) {
  writeFrame(kPanel2in13, kWriteShownMemory, frame);
  EPD_Update();
}

void EPD_WhiteScreen_ALL(const uint8_t *frame) { EPD_Display(frame); }

// As EPD_Display, but with the fast refresh, which belongs with EPD_HW_Init_Fast.
void EPD_WhiteScreen_ALL_Fast(const uint8_t *frame) {
  writeFrame(kPanel2in13, kWriteShownMemory, frame);
  EPD_Update_Fast();
}

// Both memories hold the same picture afterwards: the base for partial refreshes.
void EPD_SetRAMValue_BaseMap(const uint8_t *frame) {
  // Both writes come before the refresh, so the memories already agree when the picture appears.
  writeFrame(kPanel2in13, kWriteShownMemory, frame);
  writeFrame(kPanel2in13, kWritePreviousMemory, frame);
  EPD_Update();
}

void EPD_Write_BaseMap(const uint8_t *frame) { writeBaseMap(kPanel2in13, frame); }

void EPD_WhiteScreen_White(void) {
  // The driver produces the white frame itself, so no buffer is needed from the caller.
  writeWhiteFrame(kPanel2in13, kWriteShownMemory);
  EPD_Update();
}

void EPD_Dis_Part(unsigned int x, unsigned int y, const uint8_t *data, unsigned int lines,
                  unsigned int pixels) {
  // The label is empty because a single window needs no letter.
  showWindow(kPanel2in13, {"", x, y, data}, lines, pixels, SecondMemory::LeftAsItIs);
}

void EPD_Dis_Part_Both(unsigned int x, unsigned int y, const uint8_t *data, unsigned int lines,
                       unsigned int pixels) {
  showWindow(kPanel2in13, {"", x, y, data}, lines, pixels, SecondMemory::AlsoWritten);
}

void EPD_Dis_Part_myself(unsigned int xA, unsigned int yA, const uint8_t *dataA, unsigned int xB,
                         unsigned int yB, const uint8_t *dataB, unsigned int xC, unsigned int yC,
                         const uint8_t *dataC, unsigned int xD, unsigned int yD,
                         const uint8_t *dataD, unsigned int xE, unsigned int yE,
                         const uint8_t *dataE, unsigned int lines, unsigned int pixels) {
  // The plain name is visible here both from the wrapper above and from the driver; the argument
  // list selects the wrapper, which adds the row and the letters.
  showFiveWindows(xA, yA, dataA, xB, yB, dataB, xC, yC, dataC, xD, yD, dataD, xE, yE, dataE, lines,
                  pixels, SecondMemory::LeftAsItIs);
}

void EPD_Dis_Part_myself_Both(unsigned int xA, unsigned int yA, const uint8_t *dataA,
                              unsigned int xB, unsigned int yB, const uint8_t *dataB,
                              unsigned int xC, unsigned int yC, const uint8_t *dataC,
                              unsigned int xD, unsigned int yD, const uint8_t *dataD,
                              unsigned int xE, unsigned int yE, const uint8_t *dataE,
                              unsigned int lines, unsigned int pixels) {
  // Differs from EPD_Dis_Part_myself in the last argument alone, which has the windows written to
  // the second memory too.
  showFiveWindows(xA, yA, dataA, xB, yB, dataB, xC, yC, dataC, xD, yD, dataD, xE, yE, dataE, lines,
                  pixels, SecondMemory::AlsoWritten);
}

}  // extern "C"
