// Beyond the fixed interface: the driver for any panel of the controller
// family, each described by one row. The driver's table of rows (listed in
// docs/driver.md) says how large a frame is and how each sequence addresses
// and refreshes it; the fixed EPD_ calls of 2in13_epd.h are its "2.13" row's.
// Pick a row by name with EPD_Panel_Find("2.9"), list them with EPD_Panel_At,
// or pass a row of your own that describes a panel the table lacks
// (docs/adding-a-panel.md). The link is the fixed one: EPD_GPIO_Init first.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "epd_landscape.h"

#ifdef __cplusplus
extern "C" {
#endif

// The registers as a hardware reset leaves them, which the windows rely on:
// they are written right after the reset pulse.
typedef struct {
  uint16_t gates;             // 0x01: gate lines driven
  uint8_t dataEntry;          // 0x11
  uint8_t xWindowEnd;         // 0x44's end byte (the start is 0)
  uint16_t yWindowEnd;        // 0x45's end line (the start is 0)
  uint8_t border;             // 0x3C
  uint8_t updateControl2;     // 0x22
  uint8_t temperatureSensor;  // 0x18
  uint16_t temperature;       // 0x1A, as the register holds it
} EPD_PowerOnValues;

// One controller variant: what two panels on it share.
typedef struct {
  const char *name;              // its memory, sources x gates: "176x296"
  uint16_t memorySources;        // each memory's pixels across a line
  uint16_t memoryGates;          // and its lines
  uint8_t lastAddressableByte;   // the largest value 0x44 and 0x4E hold
  uint16_t lastAddressableLine;  // the largest value 0x45 and 0x4F hold
  uint8_t updateControl1Bytes;   // parameters of 0x21: 2, or 1 without the source mode
  uint8_t temperatureBytes;      // parameters of 0x1A: 2 (12 bits), 1 (8 bits, whole degrees)
  EPD_PowerOnValues powerOn;
  uint16_t waveformBytes;  // parameters of 0x32, the waveform table
} EPD_ControllerRow;

// What the controller does with the second memory (0x26) after a refresh.
typedef enum {
  EPD_SECOND_MEMORY_UNKNOWN = 0,  // not known: the _Both calls hold both memories
  EPD_SECOND_MEMORY_KEPT,         // left as it was
  EPD_SECOND_MEMORY_TAKES_SHOWN,  // takes the image just shown
  EPD_SECOND_MEMORY_SWAPPED,      // the two memories exchange roles
} EPD_SecondMemory;

// A 0x22 value of no stages at all: the panel has no refresh of that kind the
// driver can run.
enum { EPD_REFRESH_NONE = 0x00 };

// Busy times in milliseconds as measured on such a panel; EPD_NOT_MEASURED
// where nobody measured one.
enum { EPD_NOT_MEASURED = 0 };
typedef struct {
  uint16_t powerOn;
  uint16_t powerOff;
  uint16_t full;
  uint16_t fast;
  uint16_t partial;
} EPD_PanelTimes;

// 0x01's three bytes.
typedef struct {
  uint8_t lastGateLow;  // gate lines - 1
  uint8_t lastGateHigh;
  uint8_t scanOrder;
} EPD_DriverOutput;

// 0x21's bytes; a controller that takes one gets memoryOptions alone.
typedef struct {
  uint8_t memoryOptions;  // red and black-and-white memory: normal, bypassed, inverted
  uint8_t sourceOutputs;  // on the 176x296 controller bit 7 drives S8 to S167 only
} EPD_UpdateControl1;

// One panel. A frame is visibleHeight lines of bytesPerLine bytes, the first
// line on the memory's line visibleHeight - 1 (lines are written from the
// bottom up), each line from memory byte firstSourceByte.
typedef struct {
  const char *name;     // "2.13", "2.9", ...
  const char *variant;  // which panel of that size the values are for
  const EPD_ControllerRow *controller;
  uint16_t visibleWidth;              // pixel columns on the glass
  uint16_t visibleHeight;             // lines on the glass: a frame's lines
  uint8_t bytesPerLine;               // of a frame; visibleWidth fits in them
  uint16_t gateLines;                 // gate lines 0x01 drives
  EPD_DriverOutput driverOutput;      // as the panel's drivers send it
  uint8_t firstSourceByte;            // the memory byte of the glass's first column
  uint8_t border;                     // 0x3C for frames
  uint8_t partialBorder;              // 0x3C for windows
  bool sendsUpdateControl1;           // whether the full initialisation sends 0x21
  EPD_UpdateControl1 updateControl1;  // and its parameters
  uint8_t fullRefresh;                // 0x22 before 0x20
  uint8_t fastRefresh;                // after the fast initialisation's waveform
  uint8_t partialRefresh;             // or EPD_REFRESH_NONE: windows are refused
  // Whether windows past the controller's memory (inside its address registers)
  // are sent, the controller dropping their bytes: the 2.13-inch panel's fixed
  // calls always have. Otherwise they are refused.
  bool sendsWindowsPastMemory;
  uint8_t fastDegrees;  // the temperature the fast waveform is loaded for
  EPD_PanelTimes measuredMs;
  EPD_SecondMemory secondMemory;
} EPD_PanelRow;

// The table's row of that name, or NULL.
const EPD_PanelRow *EPD_Panel_Find(const char *name);
// The table's rows in order, index from 0; NULL past the last.
const EPD_PanelRow *EPD_Panel_At(size_t index);
// Bytes in one of the panel's frames (visibleHeight x bytesPerLine); 0 for NULL.
size_t EPD_Panel_FrameBytes(const EPD_PanelRow *panel);

// Every call below that sends sends nothing, and says why in one console line,
// when the row cannot be driven: NULL, no controller, a frame larger than the
// controller's memory, 0x01 bytes that do not give its gate lines, ... Busy
// waits and faults are those of the fixed calls (epd_report.h).

// Full initialisation: reset, software reset, gate lines, entry mode, the
// frame's window, border, update control 1 where the row sends it, internal
// temperature sensor, counters at the frame's first byte.
void EPD_Panel_Init(const EPD_PanelRow *panel);
// The fast waveform (the controller told the panel is at fastDegrees), then
// the frame's addressing as after EPD_Panel_Init.
void EPD_Panel_Init_Fast(const EPD_PanelRow *panel);

// A whole frame (EPD_Panel_FrameBytes of it) into the shown memory, then a
// full or fast refresh. The frame lands where the last initialisation left
// the counters.
void EPD_Panel_Display(const EPD_PanelRow *panel, const uint8_t *frame);
void EPD_Panel_Display_Fast(const EPD_PanelRow *panel, const uint8_t *frame);
// The frame into both memories, then a full refresh: shown, and the base map
// partial refreshes compare against, in one go.
void EPD_Panel_Display_Both(const EPD_PanelRow *panel, const uint8_t *frame);
// A frame already shown into the second memory alone, with no refresh: the
// base map partial refreshes compare against. Wakes the panel and addresses
// the whole frame itself.
void EPD_Panel_Write_BaseMap(const EPD_PanelRow *panel, const uint8_t *frame);

// One partial window, as EPD_Dis_Part takes it on the 2.13-inch panel: x the
// first pixel column of a frame line (used as x / 8), y the first line,
// lines x pixels in size, pixels a multiple of 8, lines x pixels / 8 bytes of
// data. A window past the controller's memory is refused (past its address
// registers, on a row that sends windows past the memory), and every window
// of a panel without a partial refresh.
void EPD_Panel_Part(const EPD_PanelRow *panel, unsigned int x, unsigned int y, const uint8_t *data,
                    unsigned int lines, unsigned int pixels);
// The same, then the window into both memories again after the refresh.
void EPD_Panel_Part_Both(const EPD_PanelRow *panel, unsigned int x, unsigned int y,
                         const uint8_t *data, unsigned int lines, unsigned int pixels);

// Five windows of one size under one reset pulse and one partial refresh, as
// EPD_Dis_Part_myself takes them on the 2.13-inch panel: each opens one line
// before its y. A window that cannot be sent is left out (one console line
// says why); the others are still sent.
void EPD_Panel_Part_myself(const EPD_PanelRow *panel, unsigned int xA, unsigned int yA,
                           const uint8_t *dataA, unsigned int xB, unsigned int yB,
                           const uint8_t *dataB, unsigned int xC, unsigned int yC,
                           const uint8_t *dataC, unsigned int xD, unsigned int yD,
                           const uint8_t *dataD, unsigned int xE, unsigned int yE,
                           const uint8_t *dataE, unsigned int lines, unsigned int pixels);
// The same, then each window sent into both memories again after the refresh.
void EPD_Panel_Part_myself_Both(const EPD_PanelRow *panel, unsigned int xA, unsigned int yA,
                                const uint8_t *dataA, unsigned int xB, unsigned int yB,
                                const uint8_t *dataB, unsigned int xC, unsigned int yC,
                                const uint8_t *dataC, unsigned int xD, unsigned int yD,
                                const uint8_t *dataD, unsigned int xE, unsigned int yE,
                                const uint8_t *dataE, unsigned int lines, unsigned int pixels);

// Where a landscape rectangle of the panel's frame lands as a window (panel
// not NULL): x along its lines (0 to visibleHeight - 1), y across them (0 to
// bytesPerLine x 8 - 1).
static inline EPD_LandscapeWindow EPD_Panel_Landscape_Window(const EPD_PanelRow *panel,
                                                             EPD_LandscapeRect rect) {
  return EPD_Landscape_Window_For(panel->visibleHeight, rect);
}
// The window that shows rect, widened at top and bottom to whole bytes and cut
// to the frame, and its bytes copied from frame into data. False, with nothing
// written or printed, when the row cannot be driven, nothing of rect is on the
// frame or the bytes would not fit in capacity (EPD_Panel_FrameBytes always
// does).
bool EPD_Panel_Part_Window(const EPD_PanelRow *panel, const uint8_t *frame, EPD_LandscapeRect rect,
                           EPD_PartWindow *window, uint8_t *data, size_t capacity);
// rect of frame through EPD_Panel_Part or EPD_Panel_Part_Both.
void EPD_Panel_Part_Rect(const EPD_PanelRow *panel, const uint8_t *frame, EPD_LandscapeRect rect);
void EPD_Panel_Part_Rect_Both(const EPD_PanelRow *panel, const uint8_t *frame,
                              EPD_LandscapeRect rect);

// Deep sleep that keeps the memories; the initialisations, the windows and
// EPD_Panel_Write_BaseMap wake the panel with their reset pulse.
void EPD_Panel_DeepSleep(const EPD_PanelRow *panel);

#ifdef __cplusplus
}
#endif
