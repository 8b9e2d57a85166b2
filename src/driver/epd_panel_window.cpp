/*
 * Turns a requested partial window into checked register values and sends it, and cuts such a
 * window out of a whole frame. planWindow either fills in a MemoryWindow or gives the first reason
 * against it, which problemWords and reportRefusedWindow turn into a console line. sendWindow does
 * no checks of its own, so it must only get a window whose plan came back with None.
 * landscapeWindow works purely on memory and sends nothing. No state is kept here between calls.
 */
#include "driver/epd_panel_window.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "2in13_epd.h"
#include "driver/2in13_epd_commands.h"
#include "driver/epd_link.h"
#include "driver/epd_panel_check.h"
#include "driver/epd_report_record.h"

namespace driver {

namespace {

// Room for the longest refusal line.
constexpr size_t kRefusedLineBytes = 128;

}  // namespace

PlannedWindow planWindow(const EPD_PanelRow &row, unsigned x, unsigned y, unsigned lines,
                         unsigned pixels, const uint8_t *data, WindowStart start) {
  PlannedWindow plan{};
  if (row.partialRefresh == EPD_REFRESH_NONE) {
    plan.problem = WindowProblem::NoPartialRefresh;
  } else if (lines == 0 || pixels == 0) {
    plan.problem = WindowProblem::NoArea;
  } else if (pixels % kPixelsPerByte != 0) {
    plan.problem = WindowProblem::PartialByte;
  } else if (start == WindowStart::OneLineBeforeY && y == 0) {
    plan.problem = WindowProblem::StartsAboveLineZero;
  } else if (data == nullptr) {
    plan.problem = WindowProblem::NoData;
  }
  if (plan.problem != WindowProblem::None) return plan;

  // 64-bit sums keep a huge x, y or lines from wrapping round to a small value that would pass the
  // limits below. x is rounded down to its byte: x 13 with 16 pixels and firstSourceByte 0 gives
  // bytes 1 to 2.
  const uint64_t firstByte = uint64_t{row.firstSourceByte} + x / kPixelsPerByte;
  const uint64_t lastByte = firstByte + pixels / kPixelsPerByte - 1;
  const uint64_t startLine = start == WindowStart::AtY ? y : uint64_t{y} - 1;
  const uint64_t endLine = uint64_t{y} + lines - 1;
  const EPD_ControllerRow &controller = *row.controller;
  // On a 176-source controller the last byte allowed here is 21. A row that sets
  // sendsWindowsPastMemory skips this test and is held only to the register limits that follow.
  if (!row.sendsWindowsPastMemory && (lastByte >= controller.memorySources / kPixelsPerByte ||
                                      endLine >= controller.memoryGates)) {
    plan.problem = WindowProblem::PastMemory;
    return plan;
  }
  if (lastByte > controller.lastAddressableByte || endLine > controller.lastAddressableLine) {
    plan.problem = WindowProblem::BeyondAddresses;
    return plan;
  }
  // The narrowing casts lose nothing, because both ends have passed the address limits. dataBytes
  // counts the requested lines only, so a OneLineBeforeY window spans one line more than its data
  // fills.
  plan.window = {static_cast<uint8_t>(firstByte), static_cast<uint8_t>(lastByte),
                 static_cast<uint16_t>(startLine), static_cast<uint16_t>(endLine),
                 static_cast<size_t>(uint64_t{lines} * pixels / kPixelsPerByte)};
  return plan;
}

std::string problemWords(const EPD_ControllerRow &controller, WindowProblem problem) {
  switch (problem) {
    case WindowProblem::None:
      return "";
    case WindowProblem::NoPartialRefresh:
      return "no partial refresh known for this panel";
    case WindowProblem::NoArea:
      return "no lines or no pixels";
    case WindowProblem::PartialByte:
      return "pixels not a multiple of 8";
    case WindowProblem::StartsAboveLineZero:
      return "y below 1";
    case WindowProblem::NoData:
      return "no data";
    case WindowProblem::PastMemory:
      return "beyond the controller's memory of " +
             std::to_string(controller.memorySources / kPixelsPerByte) + " bytes by " +
             std::to_string(controller.memoryGates) + " lines";
    case WindowProblem::BeyondAddresses:
      return "beyond the controller's " + std::to_string(controller.lastAddressableByte + 1) +
             " bytes or " + std::to_string(controller.lastAddressableLine + 1) + " lines";
  }
  return "";
}

// The counters are set after the window and before the memory command, so the first data byte
// lands at the window's start. Line numbers go low byte first: 295 is sent as 27 01. data must
// hold window.dataBytes bytes.
void sendWindow(uint8_t memoryCommand, const MemoryWindow &window, const uint8_t *data) {
  command(kSetMemoryXWindow, {window.firstByte, window.lastByte});
  command(kSetMemoryYWindow, {lowByte(window.startLine), highByte(window.startLine),
                              lowByte(window.endLine), highByte(window.endLine)});
  command(kSetMemoryXCounter, {window.firstByte});
  command(kSetMemoryYCounter, {lowByte(window.startLine), highByte(window.startLine)});
  Epaper_Write_Command(memoryCommand);
  for (size_t i = 0; i < window.dataBytes; ++i) Epaper_Write_Data(data[i]);
}

void reportRefusedWindow(const char *name, const std::string &words) {
  char line[kRefusedLineBytes];
  snprintf(line, sizeof line, "ERR:partial window%s%s not sent, %s!\r", *name ? " " : "", name,
           words.c_str());
  consoleLine(line);
}

bool landscapeWindow(const EPD_PanelRow &row, const uint8_t *frame, EPD_LandscapeRect rect,
                     EPD_PartWindow *window, uint8_t *data, size_t capacity) {
  // A frame row is a landscape column; its bits are the landscape rows.
  const unsigned landscapeWidth = row.visibleHeight;
  // Counts the padding bits of each frame row too: 16 bytes give 128 on a panel 122 wide.
  const unsigned landscapeHeight = row.bytesPerLine * kPixelsPerByte;
  const unsigned left = rect.x;
  const unsigned right = std::min<unsigned>(rect.x + rect.width, landscapeWidth);
  // Top rounds down and bottom up to whole bytes: y 5 with height 10 becomes 0 to 16.
  const unsigned top = rect.y / kPixelsPerByte * kPixelsPerByte;
  const unsigned bottom = std::min<unsigned>(
      (rect.y + rect.height + kPixelsPerByte - 1) / kPixelsPerByte * kPixelsPerByte,
      landscapeHeight);
  if (frame == nullptr || window == nullptr || data == nullptr || left >= right || top >= bottom) {
    return false;
  }
  const EPD_LandscapeWindow placed = EPD_Landscape_Window_For(
      row.visibleHeight,
      {static_cast<uint16_t>(left), static_cast<uint16_t>(top), static_cast<uint16_t>(right - left),
       static_cast<uint16_t>(bottom - top)});
  const unsigned bytesPerLine = placed.window.pixels / kPixelsPerByte;
  // Checked before anything is written, so a false return leaves window and data untouched.
  if (static_cast<size_t>(placed.window.lines) * bytesPerLine > capacity) return false;

  *window = placed.window;
  // Window lines run against the frame's rows, so line k is copied from row firstRow - k; top / 8
  // skips the bytes before the rectangle.
  for (unsigned k = 0; k < placed.window.lines; ++k) {
    memcpy(
        data + k * bytesPerLine,
        frame + static_cast<size_t>(placed.firstRow - k) * row.bytesPerLine + top / kPixelsPerByte,
        bytesPerLine);
  }
  return true;
}

}  // namespace driver
