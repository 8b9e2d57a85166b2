#include "2in13_epd.h"

#include <initializer_list>

#include "2in13_epd_commands.h"
#include "2in13_epd_window.h"
#include "board_failure.h"
#include "epd_report_record.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

using namespace epd;

void epd::command(uint8_t code, std::initializer_list<uint8_t> parameters) {
  Epaper_Write_Command(code);
  for (uint8_t value : parameters) Epaper_Write_Data(value);
}

namespace {

constexpr int kChipSelected = LOW;
constexpr int kChipReleased = HIGH;
constexpr int kCommandByte = LOW;
constexpr int kDataByte = HIGH;
constexpr int kInReset = LOW;
constexpr int kOutOfReset = HIGH;
constexpr int kPanelIdle = LOW;

constexpr unsigned int kSpinsPerCount = 12000;
constexpr unsigned int kResetPulseCounts = 10;
constexpr unsigned int kGateCountByteCounts = 10;
constexpr unsigned int kDeepSleepSettleCounts = 100;

// A full refresh takes 2 to 3.5 s; a panel still busy after 10 s is not answering.
constexpr unsigned int kBusyTimeoutMs = 10000;
constexpr const char *kBusyTimeoutLine =
    "ERR:panel busy line still high after 10 s, giving up the wait\r";
// Reads of an idle busy line after a refresh's activation before the panel
// counts as not answering.
constexpr unsigned int kAnswerReads = 100;

void writeByte(int dataCommand, uint8_t value) {
  // Raised first even when already high, so every byte starts on a fresh frame.
  digitalWrite(PIN_CS, kChipReleased);
  digitalWrite(PIN_CS, kChipSelected);
  digitalWrite(PIN_DC, dataCommand);
  unsigned char exchanged = value;
  wiringPiSPIDataRW(EPD_SPI_CHANNEL, &exchanged, 1);
  digitalWrite(PIN_CS, kChipReleased);
}

void writeFrame(uint8_t memoryCommand, const uint8_t *frame) {
  Epaper_Write_Command(memoryCommand);
  for (int i = 0; i < EPD_FRAME_BYTES; ++i) Epaper_Write_Data(frame[i]);
}

// True when the busy line was high at some read, false when it was idle from
// the first read on.
bool waitWhileBusy() {
  const unsigned int startedMs = millis();
  bool sawBusy = false;
  while (digitalRead(PIN_BUSY) != kPanelIdle) {
    sawBusy = true;
    if (millis() - startedMs >= kBusyTimeoutMs) {
      noteFault(EPD_FAULT_BUSY_STUCK);
      consoleLine(kBusyTimeoutLine);
      return true;
    }
  }
  return sawBusy;
}

bool displays(uint8_t sequence) {
  return sequence == kUpdateFull || sequence == kUpdateFast || sequence == kUpdatePartial;
}

void update(uint8_t sequence) {
  command(kDisplayUpdateControl2, {sequence});
  command(kMasterActivation);
  if (waitWhileBusy() || !displays(sequence)) return;
  // A refresh keeps busy high for a large part of a second at the least, but
  // the line may rise a little after the activation: a few more reads tell a
  // late rise, then waited out, from a panel that is not there.
  for (unsigned int read = 0; read < kAnswerReads; ++read) {
    if (digitalRead(PIN_BUSY) != kPanelIdle) {
      waitWhileBusy();
      return;
    }
  }
  noteFault(EPD_FAULT_NO_ANSWER);
}

// Every initialisation starts with it; it is also what wakes the panel from
// deep sleep.
void resetPulse() {
  digitalWrite(PIN_RST, kInReset);
  delay_xms(kResetPulseCounts);
  digitalWrite(PIN_RST, kOutOfReset);
  delay_xms(kResetPulseCounts);
}

void resetAndRestoreDefaults() {
  resetPulse();
  Epaper_READBUSY();
  command(kSoftwareReset);
  Epaper_READBUSY();
}

// Entry mode and window of a full frame.
void addressFullMemory() {
  command(kDataEntryMode, {kEntryXIncYDec});  // memory lines are written from the bottom up
  command(kSetMemoryXWindow, {kFirstColumnByte, kLastColumnByte});
  command(kSetMemoryYWindow,
          {lowByte(kLastLine), highByte(kLastLine), lowByte(kFirstLine), highByte(kFirstLine)});
}

// Gate count, entry mode and window of a full frame.
void addressFullFrame() {
  Epaper_Write_Command(kDriverOutputControl);
  // The pauses between these bytes belong to the sequence; the controller asks for none.
  delay_xms(kGateCountByteCounts);
  Epaper_Write_Data(lowByte(kLastLine));
  delay_xms(kGateCountByteCounts);
  Epaper_Write_Data(highByte(kLastLine));
  delay_xms(kGateCountByteCounts);
  Epaper_Write_Data(kDefaultScanOrder);
  addressFullMemory();
}

// The first byte of the last line, where a frame starts.
void homeCounters() {
  command(kSetMemoryXCounter, {kFirstColumnByte});
  command(kSetMemoryYCounter, {lowByte(kLastLine), highByte(kLastLine)});
}

// The full initialisation, with or without update control 1.
void initialiseFullFrame(bool selectSourceOutputs) {
  resetAndRestoreDefaults();
  addressFullFrame();
  command(kBorderWaveformControl, {kBorderFollowsWhite});
  if (selectSourceOutputs) {
    command(kDisplayUpdateControl1, {kBothMemoriesNormal, kSourceOutputsS8ToS167});
  }
  command(kTemperatureSensorSelect, {kInternalTemperatureSensor});
  homeCounters();
  Epaper_READBUSY();
}

// A window as the caller gave it; name is empty or the window's letter.
struct WindowRequest {
  const char *name;
  unsigned int x;
  unsigned int y;
  const uint8_t *data;
};

// Whether the windows go into both memories again after the refresh, for
// panels that keep 0x26 as it was or exchange the two.
enum class SecondMemory { LeftAsItIs, AlsoWritten };

// Each window is planned once. A refused window leaves the others to go: each
// is a place of its own on the glass, and a clock whose one digit is wrong
// should still show the rest. The reset pulse wakes the panel and leaves the
// power-on entry mode (X and Y increasing), in which the windows are filled.
template <size_t kWindows>
void showWindows(const WindowRequest (&requests)[kWindows], unsigned lines, unsigned pixels,
                 WindowStart start, SecondMemory second) {
  WindowPlan plans[kWindows];
  bool anyToSend = false;
  for (size_t i = 0; i < kWindows; ++i) {
    const WindowRequest &r = requests[i];
    plans[i] = planWindow(r.x, r.y, lines, pixels, r.data, start);
    if (plans[i].problem) reportRefusedWindow(r.name, plans[i].problem);
    anyToSend = anyToSend || !plans[i].problem;
  }
  if (!anyToSend) return;
  auto sendAll = [&](uint8_t memoryCommand) {
    for (size_t i = 0; i < kWindows; ++i) {
      if (!plans[i].problem) sendWindow(memoryCommand, plans[i].window, requests[i].data);
    }
  };
  resetPulse();
  command(kBorderWaveformControl, {kBorderHeldAtVcom});
  sendAll(kWriteShownMemory);
  EPD_Part_Update();
  // The refresh has ended; the controller takes the windows again as they are,
  // into both memories, so that they hold the glass whether the panel kept,
  // left or exchanged them.
  if (second == SecondMemory::AlsoWritten) {
    sendAll(kWriteShownMemory);
    sendAll(kWritePreviousMemory);
  }
}

void showFiveWindows(unsigned xA, unsigned yA, const uint8_t *dataA, unsigned xB, unsigned yB,
                     const uint8_t *dataB, unsigned xC, unsigned yC, const uint8_t *dataC,
                     unsigned xD, unsigned yD, const uint8_t *dataD, unsigned xE, unsigned yE,
                     const uint8_t *dataE, unsigned lines, unsigned pixels, SecondMemory second) {
  showWindows({{"A", xA, yA, dataA},
               {"B", xB, yB, dataB},
               {"C", xC, yC, dataC},
               {"D", xD, yD, dataD},
               {"E", xE, yE, dataE}},
              lines, pixels, WindowStart::OneLineBeforeY, second);
}

}  // namespace

extern "C" {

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
    for (volatile unsigned int spin = kSpinsPerCount; spin > 0; spin = spin - 1) {
    }
  }
}

void EPD_HW_Init(void) { initialiseFullFrame(true); }

void EPD_HW_Init_GUI(void) { initialiseFullFrame(false); }

void EPD_HW_Init_Fast(void) {
  resetPulse();
  command(kSoftwareReset);
  Epaper_READBUSY();
  command(kTemperatureSensorSelect, {kInternalTemperatureSensor});
  update(kLoadMeasuredWaveform);
  // Claiming the panel is hot selects the shortest waveform: that is the fast refresh.
  command(kWriteTemperatureRegister, {kHottestWaveformDegrees, kNoFraction});
  update(kLoadWaveformForWrittenTemperature);
  // Without these a frame would fill the reset's 22-byte-wide window from line
  // 0 upwards and show sheared; with them it lands as after the full initialisation.
  addressFullFrame();
  homeCounters();
}

void EPD_Update(void) { update(kUpdateFull); }

void EPD_Update_Fast(void) { update(kUpdateFast); }

void EPD_Part_Update(void) { update(kUpdatePartial); }

void EPD_DeepSleep(void) {
  command(kDeepSleepMode, {kDeepSleepKeepMemory});
  // Busy stays high in deep sleep, so there is nothing to wait for.
  delay_xms(kDeepSleepSettleCounts);
}

// Frames go wherever the last initialisation left the address counters.
void EPD_Display(const uint8_t *frame) {
  writeFrame(kWriteShownMemory, frame);
  EPD_Update();
}

void EPD_WhiteScreen_ALL(const uint8_t *frame) { EPD_Display(frame); }

void EPD_WhiteScreen_ALL_Fast(const uint8_t *frame) {
  writeFrame(kWriteShownMemory, frame);
  EPD_Update_Fast();
}

// Both memories hold the same picture afterwards: the base for partial refreshes.
void EPD_SetRAMValue_BaseMap(const uint8_t *frame) {
  writeFrame(kWriteShownMemory, frame);
  writeFrame(kWritePreviousMemory, frame);
  EPD_Update();
}

// The reset pulse wakes a sleeping panel and keeps the memories; the frame
// is addressed afresh, as a partial window may have moved the counters.
void EPD_Write_BaseMap(const uint8_t *frame) {
  resetPulse();
  Epaper_READBUSY();
  addressFullMemory();
  homeCounters();
  writeFrame(kWritePreviousMemory, frame);
}

void EPD_WhiteScreen_White(void) {
  Epaper_Write_Command(kWriteShownMemory);
  for (int i = 0; i < EPD_FRAME_BYTES; ++i) Epaper_Write_Data(kWhiteByte);
  EPD_Update();
}

void EPD_Dis_Part(unsigned int x, unsigned int y, const uint8_t *data, unsigned int lines,
                  unsigned int pixels) {
  showWindows({{"", x, y, data}}, lines, pixels, WindowStart::AtY, SecondMemory::LeftAsItIs);
}

void EPD_Dis_Part_Both(unsigned int x, unsigned int y, const uint8_t *data, unsigned int lines,
                       unsigned int pixels) {
  showWindows({{"", x, y, data}}, lines, pixels, WindowStart::AtY, SecondMemory::AlsoWritten);
}

void EPD_Dis_Part_myself(unsigned int xA, unsigned int yA, const uint8_t *dataA, unsigned int xB,
                         unsigned int yB, const uint8_t *dataB, unsigned int xC, unsigned int yC,
                         const uint8_t *dataC, unsigned int xD, unsigned int yD,
                         const uint8_t *dataD, unsigned int xE, unsigned int yE,
                         const uint8_t *dataE, unsigned int lines, unsigned int pixels) {
  showFiveWindows(xA, yA, dataA, xB, yB, dataB, xC, yC, dataC, xD, yD, dataD, xE, yE, dataE, lines,
                  pixels, SecondMemory::LeftAsItIs);
}

void EPD_Dis_Part_myself_Both(unsigned int xA, unsigned int yA, const uint8_t *dataA,
                              unsigned int xB, unsigned int yB, const uint8_t *dataB,
                              unsigned int xC, unsigned int yC, const uint8_t *dataC,
                              unsigned int xD, unsigned int yD, const uint8_t *dataD,
                              unsigned int xE, unsigned int yE, const uint8_t *dataE,
                              unsigned int lines, unsigned int pixels) {
  showFiveWindows(xA, yA, dataA, xB, yB, dataB, xC, yC, dataC, xD, yD, dataD, xE, yE, dataE, lines,
                  pixels, SecondMemory::AlsoWritten);
}

}  // extern "C"
