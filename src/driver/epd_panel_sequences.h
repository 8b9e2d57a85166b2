// The controller sequences for a panel row, which the fixed interface (the
// "2.13" row) and the general one (epd_panel.h) both send. They take a row the
// driver can drive (epd_panel_check.h). Private to the driver's sources.
#pragma once

#include <stdint.h>

#include "epd_panel.h"
#include "epd_panel_window.h"

namespace driver {

// Whether the full initialisation sends update control 1 where the row says
// it does, or leaves it at its reset value (the fixed interface's GUI form).
enum class UpdateControl1 { AsTheRowSays, Left };

void initialise(const EPD_PanelRow &row, UpdateControl1 updateControl1);
void initialiseFast(const EPD_PanelRow &row);
void deepSleep();

// A whole frame into the given memory (0x24 or 0x26), wherever the last
// initialisation left the counters.
void writeFrame(const EPD_PanelRow &row, uint8_t memoryCommand, const uint8_t *frame);
// The frame's entry mode, window and counters, as the full initialisation
// leaves them, without its reset: what a frame write after another needs.
void addressWholeFrame(const EPD_PanelRow &row);
// The same with every pixel white.
void writeWhiteFrame(const EPD_PanelRow &row, uint8_t memoryCommand);
// The frame into the second memory alone, woken and addressed afresh.
void writeBaseMap(const EPD_PanelRow &row, const uint8_t *frame);

// Whether the windows go into both memories again after the refresh, for
// panels that keep 0x26 as it was or exchange the two.
enum class SecondMemory { LeftAsItIs, AlsoWritten };

// Window requests as the caller gave them; name is empty or the window's letter.
struct WindowRequest {
  const char *name;
  unsigned int x;
  unsigned int y;
  const uint8_t *data;
};
void showWindow(const EPD_PanelRow &row, const WindowRequest &request, unsigned lines,
                unsigned pixels, SecondMemory second);
// Five windows of one size, each opening one line before its y.
void showFiveWindows(const EPD_PanelRow &row, const WindowRequest (&requests)[5], unsigned lines,
                     unsigned pixels, SecondMemory second);
// The windows of one refresh split where the panel is busy, for a caller
// that comes back for the refresh: started (planned, refused ones said, the
// rest sent, the refresh activated), then finished (the refresh waited out,
// the windows into both memories again when asked). Up to five windows.
constexpr size_t kMostWindows = 5;
struct StartedWindows {
  PlannedWindow plans[kMostWindows];
  const uint8_t *data[kMostWindows];
  size_t count;
  bool anySent;
  SecondMemory second;
};
StartedWindows startWindows(const EPD_PanelRow &row, const WindowRequest *requests, size_t count,
                            unsigned lines, unsigned pixels, WindowStart start,
                            SecondMemory second);
void finishWindows(const EPD_PanelRow &row, const StartedWindows &started);
void sendStartedWindows(const StartedWindows &started, uint8_t memoryCommand);

// rect of the row's frame as one window, or a console line when none of it is
// on the frame.
void showRect(const EPD_PanelRow &row, const uint8_t *frame, EPD_LandscapeRect rect,
              SecondMemory second);

}  // namespace driver
