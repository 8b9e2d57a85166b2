#include "driver/epd_panel_sequences.h"

#include <stddef.h>

#include <vector>

#include "2in13_epd.h"
#include "driver/2in13_epd_commands.h"
#include "driver/epd_link.h"
#include "driver/epd_panel_check.h"
#include "driver/epd_panel_window.h"
#include "driver/epd_report_record.h"

namespace driver {

namespace {

constexpr unsigned int kGateCountByteCounts = 10;
constexpr unsigned int kDeepSleepSettleCounts = 100;

constexpr const char *kNothingOnTheFrameLine =
    "ERR:partial window not sent, rectangle not on the frame!\r";

// The frame's memory: its lines from the last up, each from the glass's first byte.
uint16_t lastLine(const EPD_PanelRow &row) { return row.visibleHeight - 1; }
constexpr uint16_t kFirstLine = 0;
uint8_t firstByte(const EPD_PanelRow &row) { return row.firstSourceByte; }
uint8_t lastByte(const EPD_PanelRow &row) { return row.firstSourceByte + row.bytesPerLine - 1; }

void resetAndRestoreDefaults() {
  resetPulse();
  Epaper_READBUSY();
  command(kSoftwareReset);
  Epaper_READBUSY();
}

// Entry mode and window of a full frame.
void addressFullMemory(const EPD_PanelRow &row) {
  command(kDataEntryMode, {kEntryXIncYDec});  // memory lines are written from the bottom up
  command(kSetMemoryXWindow, {firstByte(row), lastByte(row)});
  command(kSetMemoryYWindow, {lowByte(lastLine(row)), highByte(lastLine(row)), lowByte(kFirstLine),
                              highByte(kFirstLine)});
}

// Gate count, entry mode and window of a full frame.
void addressFullFrame(const EPD_PanelRow &row) {
  Epaper_Write_Command(kDriverOutputControl);
  // The pauses between these bytes belong to the sequence; the controller asks for none.
  delay_xms(kGateCountByteCounts);
  Epaper_Write_Data(row.driverOutput.lastGateLow);
  delay_xms(kGateCountByteCounts);
  Epaper_Write_Data(row.driverOutput.lastGateHigh);
  delay_xms(kGateCountByteCounts);
  Epaper_Write_Data(row.driverOutput.scanOrder);
  addressFullMemory(row);
}

// The first byte of the last line, where a frame starts.
void homeCounters(const EPD_PanelRow &row) {
  command(kSetMemoryXCounter, {firstByte(row)});
  command(kSetMemoryYCounter, {lowByte(lastLine(row)), highByte(lastLine(row))});
}

template <size_t kWindows>
void showWindows(const EPD_PanelRow &row, const WindowRequest (&requests)[kWindows], unsigned lines,
                 unsigned pixels, WindowStart start, SecondMemory second) {
  const StartedWindows started =
      startWindows(row, requests, kWindows, lines, pixels, start, second);
  finishWindows(row, started);
}

}  // namespace

// Each window is planned once. A refused window leaves the others to go: each
// is a place of its own on the glass, and a clock whose one digit is wrong
// should still show the rest. The reset pulse wakes the panel and leaves the
// power-on entry mode (X and Y increasing), in which the windows are filled.
StartedWindows startWindows(const EPD_PanelRow &row, const WindowRequest *requests, size_t count,
                            unsigned lines, unsigned pixels, WindowStart start,
                            SecondMemory second) {
  StartedWindows started{};
  started.count = count < kMostWindows ? count : kMostWindows;
  started.second = second;
  for (size_t i = 0; i < started.count; ++i) {
    const WindowRequest &r = requests[i];
    started.plans[i] = planWindow(row, r.x, r.y, lines, pixels, r.data, start);
    started.data[i] = r.data;
    const bool refused = started.plans[i].problem != WindowProblem::None;
    if (refused)
      reportRefusedWindow(r.name, problemWords(*row.controller, started.plans[i].problem));
    started.anySent = started.anySent || !refused;
  }
  if (!started.anySent) return started;
  resetPulse();
  command(kBorderWaveformControl, {row.partialBorder});
  sendStartedWindows(started, kWriteShownMemory);
  startActivation(row.partialRefresh);
  return started;
}

void sendStartedWindows(const StartedWindows &started, uint8_t memoryCommand) {
  for (size_t i = 0; i < started.count; ++i) {
    if (started.plans[i].problem == WindowProblem::None) {
      sendWindow(memoryCommand, started.plans[i].window, started.data[i]);
    }
  }
}

// The refresh has ended; the controller takes the windows again as they are,
// into both memories, so that they hold the glass whether the panel kept,
// left or exchanged them.
void finishWindows(const EPD_PanelRow &row, const StartedWindows &started) {
  if (!started.anySent) return;
  awaitActivation(row.partialRefresh);
  if (started.second == SecondMemory::AlsoWritten) {
    sendStartedWindows(started, kWriteShownMemory);
    sendStartedWindows(started, kWritePreviousMemory);
  }
}

void initialise(const EPD_PanelRow &row, UpdateControl1 updateControl1) {
  resetAndRestoreDefaults();
  addressFullFrame(row);
  command(kBorderWaveformControl, {row.border});
  if (updateControl1 == UpdateControl1::AsTheRowSays && row.sendsUpdateControl1) {
    const uint8_t options[] = {row.updateControl1.memoryOptions, row.updateControl1.sourceOutputs};
    command(kDisplayUpdateControl1, options, row.controller->updateControl1Bytes);
  }
  command(kTemperatureSensorSelect, {kInternalTemperatureSensor});
  homeCounters(row);
  Epaper_READBUSY();
}

void initialiseFast(const EPD_PanelRow &row) {
  resetPulse();
  command(kSoftwareReset);
  Epaper_READBUSY();
  command(kTemperatureSensorSelect, {kInternalTemperatureSensor});
  activate(kLoadMeasuredWaveform);
  // Claiming the panel is hot selects the shortest waveform: that is the fast
  // refresh. A 12-bit register takes the fraction's byte after the degrees.
  const uint8_t temperature[] = {row.fastDegrees, kNoFraction};
  command(kWriteTemperatureRegister, temperature, row.controller->temperatureBytes);
  activate(kLoadWaveformForWrittenTemperature);
  // Without these a frame would fill the reset's window from line 0 upwards
  // and show sheared; with them it lands as after the full initialisation.
  addressFullFrame(row);
  homeCounters(row);
}

void deepSleep() {
  command(kDeepSleepMode, {kDeepSleepKeepMemory});
  // Busy stays high in deep sleep, so there is nothing to wait for.
  delay_xms(kDeepSleepSettleCounts);
}

void writeFrame(const EPD_PanelRow &row, uint8_t memoryCommand, const uint8_t *frame) {
  Epaper_Write_Command(memoryCommand);
  const size_t bytes = frameBytes(row);
  for (size_t i = 0; i < bytes; ++i) Epaper_Write_Data(frame[i]);
}

void addressWholeFrame(const EPD_PanelRow &row) {
  addressFullMemory(row);
  homeCounters(row);
}

void writeWhiteFrame(const EPD_PanelRow &row, uint8_t memoryCommand) {
  Epaper_Write_Command(memoryCommand);
  const size_t bytes = frameBytes(row);
  for (size_t i = 0; i < bytes; ++i) Epaper_Write_Data(kWhiteByte);
}

// The reset pulse wakes a sleeping panel and keeps the memories; the frame
// is addressed afresh, as a partial window may have moved the counters.
void writeBaseMap(const EPD_PanelRow &row, const uint8_t *frame) {
  resetPulse();
  Epaper_READBUSY();
  addressWholeFrame(row);
  writeFrame(row, kWritePreviousMemory, frame);
}

void showWindow(const EPD_PanelRow &row, const WindowRequest &request, unsigned lines,
                unsigned pixels, SecondMemory second) {
  showWindows(row, {request}, lines, pixels, WindowStart::AtY, second);
}

void showFiveWindows(const EPD_PanelRow &row, const WindowRequest (&requests)[5], unsigned lines,
                     unsigned pixels, SecondMemory second) {
  showWindows(row, requests, lines, pixels, WindowStart::OneLineBeforeY, second);
}

void showRect(const EPD_PanelRow &row, const uint8_t *frame, EPD_LandscapeRect rect,
              SecondMemory second) {
  EPD_PartWindow window;
  std::vector<uint8_t> data(frameBytes(row));
  if (!landscapeWindow(row, frame, rect, &window, data.data(), data.size())) {
    consoleLine(kNothingOnTheFrameLine);
    return;
  }
  showWindow(row, {"", window.x, window.y, data.data()}, window.lines, window.pixels, second);
}

}  // namespace driver
