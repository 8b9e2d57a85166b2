// Partial windows on a panel row: which windows can be sent, the window,
// counter and memory bytes that send one, and where a landscape rectangle of
// the row's frame lands as one. Private to the driver's sources.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "epd_panel.h"

namespace driver {

// A window as the controller's window and counter registers take it.
struct MemoryWindow {
  uint8_t firstByte;
  uint8_t lastByte;
  uint16_t startLine;  // the Y counter starts here
  uint16_t endLine;
  size_t dataBytes;  // lines x pixels / 8
};

enum class WindowStart {
  AtY,            // the one-window form: lines y to y + lines - 1
  OneLineBeforeY  // the five-window form: lines y - 1 to y + lines - 1
};

// Why a window is not sent, in the order they are looked for.
enum class WindowProblem {
  None,
  NoPartialRefresh,
  NoArea,
  PartialByte,
  StartsAboveLineZero,
  NoData,
  PastMemory,
  BeyondAddresses,
};
constexpr size_t kWindowProblems = static_cast<size_t>(WindowProblem::BeyondAddresses) + 1;

// The window for x, y, lines and pixels on the row's panel, or why it cannot
// be sent. A window the registers cannot hold would land somewhere undefined,
// so it is refused rather than cut.
struct PlannedWindow {
  MemoryWindow window;
  WindowProblem problem;
};
PlannedWindow planWindow(const EPD_PanelRow &row, unsigned x, unsigned y, unsigned lines,
                         unsigned pixels, const uint8_t *data, WindowStart start);

// The words that complete "ERR:partial window not sent, ..."; "" for None.
std::string problemWords(const EPD_ControllerRow &controller, WindowProblem problem);

// X and Y window, both counters at the window's start, then the data into the
// given memory (0x24 or 0x26).
void sendWindow(uint8_t memoryCommand, const MemoryWindow &window, const uint8_t *data);

// The console line for a window refused; name is empty or the window's letter.
void reportRefusedWindow(const char *name, const std::string &words);

// The window that shows rect of the row's frame, widened to whole bytes and
// cut to the frame, with its bytes in data; false when nothing of rect is on
// the frame or the bytes would not fit in capacity.
bool landscapeWindow(const EPD_PanelRow &row, const uint8_t *frame, EPD_LandscapeRect rect,
                     EPD_PartWindow *window, uint8_t *data, size_t capacity);

}  // namespace driver
