#include "epd_part_window.h"

#include <string.h>

#include <algorithm>
#include <array>

#include "2in13_epd.h"
#include "2in13_epd_commands.h"
#include "2in13_epd_window.h"

using namespace epd;

namespace {

constexpr unsigned kPixelsPerByte = 8;
// A frame row is a landscape column; its bits are the landscape rows.
constexpr unsigned kLandscapeWidth = EPD_HEIGHT;
constexpr unsigned kLandscapeHeight = EPD_WIDTH;

constexpr const char *kNothingOnTheFrame = "rectangle not on the frame";

// The frame's window, or false after saying why it is not sent.
bool windowOrReport(const uint8_t *frame, EPD_LandscapeRect rect, EPD_PartWindow *window,
                    std::array<uint8_t, EPD_FRAME_BYTES> &data) {
  if (EPD_Part_Window(frame, rect, window, data.data(), data.size())) return true;
  reportRefusedWindow("", kNothingOnTheFrame);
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
  const unsigned lines = right - left;
  const unsigned bytesPerLine = (bottom - top) / kPixelsPerByte;
  if (static_cast<size_t>(lines) * bytesPerLine > capacity) return false;

  // Frame row r is memory line 249 - r (a full frame fills lines from 249
  // down), while a window after the reset pulse fills its lines upwards: its
  // first line is the rectangle's rightmost column.
  *window = {top, kLandscapeWidth - right, lines, bottom - top};
  for (unsigned k = 0; k < lines; ++k) {
    const unsigned row = right - 1 - k;
    memcpy(data + k * bytesPerLine, frame + row * EPD_WIDTH_BYTES + top / kPixelsPerByte,
           bytesPerLine);
  }
  return true;
}

void EPD_Dis_Part_Rect(const uint8_t *frame, EPD_LandscapeRect rect) {
  EPD_PartWindow window;
  std::array<uint8_t, EPD_FRAME_BYTES> data;
  if (!windowOrReport(frame, rect, &window, data)) return;
  EPD_Dis_Part(window.x, window.y, data.data(), window.lines, window.pixels);
}

void EPD_Dis_Part_Rect_Both(const uint8_t *frame, EPD_LandscapeRect rect) {
  EPD_PartWindow window;
  std::array<uint8_t, EPD_FRAME_BYTES> data;
  if (!windowOrReport(frame, rect, &window, data)) return;
  EPD_Dis_Part(window.x, window.y, data.data(), window.lines, window.pixels);
  const WindowPlan plan =
      planWindow(window.x, window.y, window.lines, window.pixels, data.data(), WindowStart::AtY);
  // The refresh has ended; both memories take the window again, so that they
  // hold the glass whether the panel kept, left or exchanged them.
  sendWindow(kWriteShownMemory, plan.window, data.data());
  sendWindow(kWritePreviousMemory, plan.window, data.data());
}

void EPD_Dis_Part_myself_Both(unsigned int xA, unsigned int yA, const uint8_t *dataA,
                              unsigned int xB, unsigned int yB, const uint8_t *dataB,
                              unsigned int xC, unsigned int yC, const uint8_t *dataC,
                              unsigned int xD, unsigned int yD, const uint8_t *dataD,
                              unsigned int xE, unsigned int yE, const uint8_t *dataE,
                              unsigned int lines, unsigned int pixels) {
  EPD_Dis_Part_myself(xA, yA, dataA, xB, yB, dataB, xC, yC, dataC, xD, yD, dataD, xE, yE, dataE,
                      lines, pixels);
  struct Placed {
    unsigned int x;
    unsigned int y;
    const uint8_t *data;
  };
  const Placed windows[] = {
      {xA, yA, dataA}, {xB, yB, dataB}, {xC, yC, dataC}, {xD, yD, dataD}, {xE, yE, dataE}};
  for (const Placed &w : windows) {
    // A refused window was named by the call above and is left out here too.
    const WindowPlan plan =
        planWindow(w.x, w.y, lines, pixels, w.data, WindowStart::OneLineBeforeY);
    if (plan.problem) continue;
    sendWindow(kWriteShownMemory, plan.window, w.data);
    sendWindow(kWritePreviousMemory, plan.window, w.data);
  }
}

}  // extern "C"
