// The grey layer's operations: our waveform loaded with the source voltages
// it was designed for, both planes written, one refresh.
#include "epd_grey.h"

#include <stdio.h>

#include "driver/2in13_epd_commands.h"
#include "driver/epd_link.h"
#include "driver/epd_panel_check.h"
#include "driver/epd_panel_sequences.h"
#include "driver/epd_report_record.h"
#include "grey/grey_waveform.h"

using namespace driver;

namespace {

constexpr uint8_t kWriteWaveform = 0x32;
constexpr uint8_t kEndOption = 0x3F;
constexpr uint8_t kGateVoltage = 0x03;
constexpr uint8_t kSourceVoltage = 0x04;
constexpr uint8_t kCommonVoltage = 0x2C;
// The end option the datasheet calls normal.
constexpr uint8_t kNormalEnd = 0x22;
// VGH 20 V, the power-on value's level.
constexpr uint8_t kGate20Volts = 0x17;
// VCOM -1.6 V, the middle of the register's -0.2 to -3.0 V: a panel's own
// value lives in its one-time memory, which the host cannot read back.
constexpr uint8_t kCommonMinus1_6Volts = 0x40;
// Clock and analog power on, display in mode 1 with the loaded table (each
// pixel by its bit pair), analog power and clock off.
constexpr uint8_t kDisplayWithLoadedTable = 0xC7;

constexpr size_t kLineBytes = 160;

bool greyDrivable(const EPD_PanelRow *panel) {
  const char *problem = rowProblem(panel);
  if (problem == nullptr && panel->controller->waveformBytes != EPD_GREY_WAVEFORM_BYTES) {
    problem = "its controller takes no 153-byte waveform table";
  }
  if (problem == nullptr) return true;
  char line[kLineBytes];
  snprintf(line, sizeof line, "ERR:grey mode not started, %s!\r", problem);
  consoleLine(line);
  return false;
}

// Three increasing levels of whole frames within one phase.
bool levelFrames(const uint16_t (&ms)[3], uint8_t (&frames)[3]) {
  int previous = 0;
  for (int i = 0; i < 3; ++i) {
    const int f = grey::framesOf(ms[i]);
    if (f <= previous || ms[i] > EPD_GREY_LONGEST_MS) return false;
    frames[i] = static_cast<uint8_t>(f);
    previous = f;
  }
  return true;
}

uint8_t clearFor(uint8_t longest) {
  const uint8_t clear = EPD_GREY_CLEAR_MS / EPD_GREY_FRAME_MS;
  return longest > clear ? longest : clear;
}

void loadTable(const EPD_PanelRow &row, const uint8_t *table) {
  initialise(row, UpdateControl1::AsTheRowSays);
  // Both memories read as they are: each holds a bit of the level.
  if (row.sendsUpdateControl1) {
    const uint8_t options[] = {kBothMemoriesNormal, row.updateControl1.sourceOutputs};
    command(kDisplayUpdateControl1, options, row.controller->updateControl1Bytes);
  }
  command(kWriteWaveform, table, EPD_GREY_WAVEFORM_BYTES);
  command(kEndOption, {kNormalEnd});
  command(kGateVoltage, {kGate20Volts});
  command(kSourceVoltage,
          {grey::kSourceVoltages[0], grey::kSourceVoltages[1], grey::kSourceVoltages[2]});
  command(kCommonVoltage, {kCommonMinus1_6Volts});
}

EPD_GreyResult loadRows(const EPD_PanelRow *panel, const std::array<grey::RowDrive, 4> &rows,
                        uint8_t longest) {
  if (!greyDrivable(panel)) return EPD_GREY_PANEL_WITHOUT_TABLE;
  const grey::Table table = grey::buildTable(rows, clearFor(longest));
  loadTable(*panel, table.data());
  return EPD_GREY_DONE;
}

}  // namespace

extern "C" {

EPD_GreyLevels EPD_Grey_Default_Levels(void) {
  // On the emulator's 2.13-inch glass (time constant 589 ms at 15 V) a pixel
  // driven for t from white is at exp(-t / 589 ms) of white: 2/3 after
  // 239 ms, 1/3 after 647 ms, taken to whole frames.
  return {240, 640, EPD_GREY_CLEAR_MS};
}

EPD_GreyResult EPD_Grey_Build_Waveform(const EPD_GreyLevels *levels,
                                       uint8_t table[EPD_GREY_WAVEFORM_BYTES]) {
  if (levels == nullptr) return EPD_GREY_BAD_LEVELS;
  const uint16_t ms[3] = {levels->lightMs, levels->darkMs, levels->blackMs};
  uint8_t frames[3];
  if (!levelFrames(ms, frames)) return EPD_GREY_BAD_LEVELS;
  const grey::Table built =
      grey::buildTable({{{false, 0}, {false, frames[0]}, {false, frames[1]}, {false, frames[2]}}},
                       clearFor(frames[2]));
  for (size_t i = 0; i < built.size(); ++i) table[i] = built[i];
  return EPD_GREY_DONE;
}

int EPD_Grey_Waveform_Balanced(const uint8_t table[EPD_GREY_WAVEFORM_BYTES]) {
  grey::Table copy;
  for (size_t i = 0; i < copy.size(); ++i) copy[i] = table[i];
  return grey::balanced(copy) ? 1 : 0;
}

EPD_GreyResult EPD_Grey_Init(const EPD_PanelRow *panel, const EPD_GreyLevels *levels) {
  EPD_GreyLevels chosen = EPD_Grey_Default_Levels();
  if (levels != nullptr) {
    chosen = *levels;
  } else if (panel != nullptr) {
    EPD_Grey_Stored_Levels(panel, &chosen);
  }
  uint8_t table[EPD_GREY_WAVEFORM_BYTES];
  const EPD_GreyResult built = EPD_Grey_Build_Waveform(&chosen, table);
  if (built != EPD_GREY_DONE) return built;
  return EPD_Grey_Init_Waveform(panel, table, 0);
}

EPD_GreyResult EPD_Grey_Init_Waveform(const EPD_PanelRow *panel,
                                      const uint8_t table[EPD_GREY_WAVEFORM_BYTES],
                                      int allowUnbalanced) {
  if (!allowUnbalanced && !EPD_Grey_Waveform_Balanced(table)) {
    consoleLine("ERR:grey mode not started, the waveform is unbalanced!\r");
    return EPD_GREY_UNBALANCED;
  }
  if (!greyDrivable(panel)) return EPD_GREY_PANEL_WITHOUT_TABLE;
  loadTable(*panel, table);
  return EPD_GREY_DONE;
}

EPD_GreyResult EPD_Grey_Init_Patches(const EPD_PanelRow *panel, const uint16_t patchMs[3]) {
  const uint16_t ms[3] = {patchMs[0], patchMs[1], patchMs[2]};
  uint8_t frames[3];
  if (!levelFrames(ms, frames)) return EPD_GREY_BAD_LEVELS;
  return loadRows(panel, {{{true, 0}, {false, frames[0]}, {false, frames[1]}, {false, frames[2]}}},
                  frames[2]);
}

size_t EPD_Grey_FrameBytes(const EPD_PanelRow *panel) { return 2 * EPD_Panel_FrameBytes(panel); }

void EPD_Grey_Display(const EPD_PanelRow *panel, const uint8_t *greyFrame) {
  if (!greyDrivable(panel)) return;
  const size_t plane = EPD_Panel_FrameBytes(panel);
  addressWholeFrame(*panel);
  writeFrame(*panel, kWritePreviousMemory, greyFrame);
  addressWholeFrame(*panel);
  writeFrame(*panel, kWriteShownMemory, greyFrame + plane);
  activate(kDisplayWithLoadedTable);
}

void EPD_Grey_Exit(const EPD_PanelRow *panel) {
  if (greyDrivable(panel)) initialise(*panel, UpdateControl1::AsTheRowSays);
}

}  // extern "C"
