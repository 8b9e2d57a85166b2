/*
 * Drives a panel from its row of the panel table: the calls that send anything check the row
 * first, then pass it to the shared driver sequences. A row that cannot be driven costs one
 * console line and nothing is sent. A whole picture is written to the controller's memory and then
 * shown by an activation whose refresh value comes from the row. The calls ending in Both also
 * write the second memory, which the plain ones leave alone. A caller gets its row from
 * EPD_Panel_Find or EPD_Panel_At and initialises the panel before the first picture.
 */
#include "epd_panel.h"

#include <stdio.h>
#include <string.h>

#include <iterator>

#include "driver/2in13_epd_commands.h"
#include "driver/epd_link.h"
#include "driver/epd_panel_check.h"
#include "driver/epd_panel_sequences.h"
#include "driver/epd_panel_table.h"
#include "driver/epd_panel_window.h"
#include "driver/epd_report_record.h"

using namespace driver;

namespace {

// Room for the longest line of a row that cannot be driven.
constexpr size_t kRefusedLineBytes = 128;

// True when the row can be driven; otherwise one console line says why.
bool drivable(const EPD_PanelRow *panel) {
  // The callers dereference the row only after this check has passed, so a new call that drives
  // the panel must begin with it too.
  const char *problem = rowProblem(panel);
  if (problem == nullptr) return true;
  char line[kRefusedLineBytes];
  // A reason too long for the buffer is cut, and the line stays terminated.
  snprintf(line, sizeof line, "ERR:panel not driven, %s!\r", problem);
  consoleLine(line);
  return false;
}

void showFrame(const EPD_PanelRow &row, const uint8_t *frame, uint8_t refresh) {
  // The memory is filled before the activation, because the refresh shows what the memory holds at
  // that moment.
  writeFrame(row, kWriteShownMemory, frame);
  activate(refresh);
}

// One check covers all five windows, so a refused row prints one line and not five. The array
// reference makes the compiler insist on exactly five requests.
void fiveWindows(const EPD_PanelRow *panel, const WindowRequest (&requests)[5], unsigned lines,
                 unsigned pixels, SecondMemory second) {
  if (drivable(panel)) showFiveWindows(*panel, requests, lines, pixels, second);
}

}  // namespace

extern "C" {

// The match is exact, including case. The result points into the table itself, so the caller must
// not free it; an unknown name gives null.
const EPD_PanelRow *EPD_Panel_Find(const char *name) {
  if (name == nullptr) return nullptr;
  for (const EPD_PanelRow &row : kPanelRows) {
    if (strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

// Lets a caller walk the table: count up from 0 until null comes back.
const EPD_PanelRow *EPD_Panel_At(size_t index) {
  return index < std::size(kPanelRows) ? &kPanelRows[index] : nullptr;
}

// Only null is checked and nothing is printed, so a caller can size its buffer before driving
// anything. A null row gives 0 bytes.
size_t EPD_Panel_FrameBytes(const EPD_PanelRow *panel) {
  return panel == nullptr ? 0 : frameBytes(*panel);
}

void EPD_Panel_Init(const EPD_PanelRow *panel) {
  if (drivable(panel)) initialise(*panel, UpdateControl1::AsTheRowSays);
}

void EPD_Panel_Init_Fast(const EPD_PanelRow *panel) {
  if (drivable(panel)) initialiseFast(*panel);
}

void EPD_Panel_Display(const EPD_PanelRow *panel, const uint8_t *frame) {
  if (drivable(panel)) showFrame(*panel, frame, panel->fullRefresh);
}

// Differs from EPD_Panel_Display only in the refresh value it takes from the row.
void EPD_Panel_Display_Fast(const EPD_PanelRow *panel, const uint8_t *frame) {
  if (drivable(panel)) showFrame(*panel, frame, panel->fastRefresh);
}

void EPD_Panel_Display_Both(const EPD_PanelRow *panel, const uint8_t *frame) {
  if (!drivable(panel)) return;
  // Both memories get the same frame before the single refresh, so the second one holds no older
  // picture when a partial refresh follows.
  writeFrame(*panel, kWriteShownMemory, frame);
  writeFrame(*panel, kWritePreviousMemory, frame);
  activate(panel->fullRefresh);
}

void EPD_Panel_Write_BaseMap(const EPD_PanelRow *panel, const uint8_t *frame) {
  if (drivable(panel)) writeBaseMap(*panel, frame);
}

// Takes the window's own data, not a whole frame, and shows it without touching the second memory.
void EPD_Panel_Part(const EPD_PanelRow *panel, unsigned int x, unsigned int y, const uint8_t *data,
                    unsigned int lines, unsigned int pixels) {
  if (drivable(panel))
    showWindow(*panel, {"", x, y, data}, lines, pixels, SecondMemory::LeftAsItIs);
}

void EPD_Panel_Part_Both(const EPD_PanelRow *panel, unsigned int x, unsigned int y,
                         const uint8_t *data, unsigned int lines, unsigned int pixels) {
  if (drivable(panel)) {
    showWindow(*panel, {"", x, y, data}, lines, pixels, SecondMemory::AlsoWritten);
  }
}

// The five windows have separate positions and data but share one size, lines by pixels. The
// letters tell the requests apart.
void EPD_Panel_Part_myself(const EPD_PanelRow *panel, unsigned int xA, unsigned int yA,
                           const uint8_t *dataA, unsigned int xB, unsigned int yB,
                           const uint8_t *dataB, unsigned int xC, unsigned int yC,
                           const uint8_t *dataC, unsigned int xD, unsigned int yD,
                           const uint8_t *dataD, unsigned int xE, unsigned int yE,
                           const uint8_t *dataE, unsigned int lines, unsigned int pixels) {
  fiveWindows(panel,
              {{"A", xA, yA, dataA},
               {"B", xB, yB, dataB},
               {"C", xC, yC, dataC},
               {"D", xD, yD, dataD},
               {"E", xE, yE, dataE}},
              lines, pixels, SecondMemory::LeftAsItIs);
}

// The same five requests as EPD_Panel_Part_myself, with the second memory written as well.
void EPD_Panel_Part_myself_Both(const EPD_PanelRow *panel, unsigned int xA, unsigned int yA,
                                const uint8_t *dataA, unsigned int xB, unsigned int yB,
                                const uint8_t *dataB, unsigned int xC, unsigned int yC,
                                const uint8_t *dataC, unsigned int xD, unsigned int yD,
                                const uint8_t *dataD, unsigned int xE, unsigned int yE,
                                const uint8_t *dataE, unsigned int lines, unsigned int pixels) {
  fiveWindows(panel,
              {{"A", xA, yA, dataA},
               {"B", xB, yB, dataB},
               {"C", xC, yC, dataC},
               {"D", xD, yD, dataD},
               {"E", xE, yE, dataE}},
              lines, pixels, SecondMemory::AlsoWritten);
}

bool EPD_Panel_Part_Window(const EPD_PanelRow *panel, const uint8_t *frame, EPD_LandscapeRect rect,
                           EPD_PartWindow *window, uint8_t *data, size_t capacity) {
  // Asks rowProblem directly, so a refused row gives false without a console line. The && keeps
  // the row from being dereferenced in that case. Nothing is shown here: the window and its bytes
  // go to the caller.
  return rowProblem(panel) == nullptr &&
         landscapeWindow(*panel, frame, rect, window, data, capacity);
}

// Takes the whole frame and a landscape rectangle of it, where EPD_Panel_Part needs the window's
// data already cut out.
void EPD_Panel_Part_Rect(const EPD_PanelRow *panel, const uint8_t *frame, EPD_LandscapeRect rect) {
  if (drivable(panel)) showRect(*panel, frame, rect, SecondMemory::LeftAsItIs);
}

void EPD_Panel_Part_Rect_Both(const EPD_PanelRow *panel, const uint8_t *frame,
                              EPD_LandscapeRect rect) {
  if (drivable(panel)) showRect(*panel, frame, rect, SecondMemory::AlsoWritten);
}

void EPD_Panel_DeepSleep(const EPD_PanelRow *panel) {
  // The row serves only for the check; the sequence itself is the same for every panel. A
  // controller of this kind leaves deep sleep by a hardware reset, so EPD_Panel_Init comes before
  // the next picture.
  if (drivable(panel)) deepSleep();
}

}  // extern "C"
