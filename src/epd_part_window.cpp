#include "epd_part_window.h"

#include <string.h>

#include <algorithm>
#include <array>

#include "epd_report_record.h"

namespace {

constexpr unsigned kPixelsPerByte = 8;
// A frame row is a landscape column; its bits are the landscape rows.
constexpr unsigned kLandscapeWidth = EPD_HEIGHT;
constexpr unsigned kLandscapeHeight = EPD_WIDTH;

constexpr const char *kNothingOnTheFrameLine =
    "ERR:partial window not sent, rectangle not on the frame!\r";

using WindowData = std::array<uint8_t, EPD_FRAME_BYTES>;

// The frame's window, or false after saying why it is not sent.
bool windowOrReport(const uint8_t *frame, EPD_LandscapeRect rect, EPD_PartWindow *window,
                    WindowData &data) {
  if (EPD_Part_Window(frame, rect, window, data.data(), data.size())) return true;
  epd::consoleLine(kNothingOnTheFrameLine);
  return false;
}

}  // namespace

extern "C" {

bool EPD_Part_Window(const uint8_t *frame, EPD_LandscapeRect rect, EPD_PartWindow *window,
                     uint8_t *data, size_t capacity) {
  const unsigned left = rect.x;
  const unsigned right = std::min<unsigned>(rect.x + rect.width, kLandscapeWidth);
  const unsigned top = rect.y / kPixelsPerByte * kPixelsPerByte;
  const unsigned bottom = std::min<unsigned>(
      (rect.y + rect.height + kPixelsPerByte - 1) / kPixelsPerByte * kPixelsPerByte,
      kLandscapeHeight);
  if (frame == nullptr || window == nullptr || data == nullptr || left >= right || top >= bottom) {
    return false;
  }
  const EPD_LandscapeWindow placed = EPD_Landscape_Window(
      {static_cast<uint16_t>(left), static_cast<uint16_t>(top), static_cast<uint16_t>(right - left),
       static_cast<uint16_t>(bottom - top)});
  const unsigned bytesPerLine = placed.window.pixels / kPixelsPerByte;
  if (static_cast<size_t>(placed.window.lines) * bytesPerLine > capacity) return false;

  *window = placed.window;
  for (unsigned k = 0; k < placed.window.lines; ++k) {
    memcpy(data + k * bytesPerLine,
           frame + (placed.firstRow - k) * EPD_WIDTH_BYTES + top / kPixelsPerByte, bytesPerLine);
  }
  return true;
}

void EPD_Dis_Part_Rect(const uint8_t *frame, EPD_LandscapeRect rect) {
  EPD_PartWindow window;
  WindowData data;
  if (!windowOrReport(frame, rect, &window, data)) return;
  EPD_Dis_Part(window.x, window.y, data.data(), window.lines, window.pixels);
}

void EPD_Dis_Part_Rect_Both(const uint8_t *frame, EPD_LandscapeRect rect) {
  EPD_PartWindow window;
  WindowData data;
  if (!windowOrReport(frame, rect, &window, data)) return;
  EPD_Dis_Part_Both(window.x, window.y, data.data(), window.lines, window.pixels);
}

}  // extern "C"
#include "epd_report_record.h"
