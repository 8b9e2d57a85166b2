// The driver's table of controllers and panels, transcribed from the facts
// pages on the family (panel facts, controller facts). Each value says where
// it comes from and how sure it is:
//   DS  the controller datasheet (through datasheet-derived material)
//   DA  two or more independent drivers agree
//   SS  a single source
//   INF our inference
// Driver tags: A1 an Arduino library's panel classes (its author measured the
// times), A2 a board vendor's Arduino library, P1 that vendor's Python drivers
// (not independent of A2), R1 and R2 two RTOS drivers, P2 a Python HAT
// driver, F1 a mesh-radio firmware's e-ink drivers, GX-C the Arduino
// library's class for a newer 2.13-inch panel with a fast full refresh.
// The emulator keeps a table of its own: a driver row that is wrong must not
// be able to agree with itself. Private to the driver's sources, and to the
// picture conversion's look-up of a panel's sizes (imaging/panel_geometry.cpp),
// which reads the rows as data without linking a board.
#pragma once

#include <iterator>

#include "driver/2in13_epd_commands.h"
#include "driver/epd_panel_check.h"
#include "epd_panel.h"

namespace driver {

namespace table {

constexpr EPD_ControllerRow controller176x296() {
  EPD_ControllerRow c{};
  c.name = "176x296";
  c.memorySources = 176;  // DS
  c.memoryGates = 296;    // DS
  // DS gives the X window registers 5 bits; the driver has always let windows
  // reach byte 63, as the emulator's model holds 6 bits (INF: columns past 21
  // are dropped). Kept, so that the fixed calls refuse what they always did.
  c.lastAddressableByte = 0x3F;
  c.lastAddressableLine = 0x1FF;       // 9 bits, DS
  c.updateControl1Bytes = 2;           // DS
  c.temperatureBytes = 2;              // 12 bits in 1/16 degree, DS
  c.powerOn.gates = 296;               // 0x127 + 1, DS
  c.powerOn.dataEntry = 0x03;          // DS
  c.powerOn.xWindowEnd = 0x15;         // DS
  c.powerOn.yWindowEnd = 0x127;        // DS
  c.powerOn.border = 0xC0;             // high impedance, DS
  c.powerOn.updateControl2 = 0xFF;     // DS
  c.powerOn.temperatureSensor = 0x48;  // external, DS
  c.powerOn.temperature = 0x7FF;       // DS
  c.waveformBytes = 153;               // DS
  return c;
}

constexpr EPD_ControllerRow controller200x200() {
  EPD_ControllerRow c{};
  c.name = "200x200";
  c.memorySources = 200;  // DS
  c.memoryGates = 200;    // DS
  // One byte, bits not given; its datasheet's command text is word for word
  // the 176x296's, so the same as that row (INF).
  c.lastAddressableByte = 0x3F;
  c.lastAddressableLine = 0x1FF;  // 9 bits, DS
  c.updateControl1Bytes = 1;      // no source-mode byte, DS
  c.temperatureBytes = 2;         // as the 176x296's, DS
  c.powerOn.gates = 200;          // 0x0C7 + 1, DS
  c.powerOn.dataEntry = 0x03;     // DS
  // The datasheet prints the 176x296's windows; these are the corrected ones (SS).
  c.powerOn.xWindowEnd = 0x18;
  c.powerOn.yWindowEnd = 0xC7;
  c.powerOn.border = 0xC0;             // the same command text (INF)
  c.powerOn.updateControl2 = 0xFF;     // the same command text (INF)
  c.powerOn.temperatureSensor = 0x48;  // DS
  c.powerOn.temperature = 0x7FF;       // DS
  c.waveformBytes = 153;               // the same layout, DS
  return c;
}

constexpr EPD_ControllerRow controller400x300() {
  EPD_ControllerRow c{};
  c.name = "400x300";
  c.memorySources = 400;               // DS
  c.memoryGates = 300;                 // DS
  c.lastAddressableByte = 0x3F;        // 6 bits, DS; bytes 0 to 49 need no wider ones (DA)
  c.lastAddressableLine = 0x1FF;       // 9 bits, DS
  c.updateControl1Bytes = 2;           // DS; its second byte is not decoded
  c.temperatureBytes = 1;              // 8 bits of whole degrees, DS
  c.powerOn.gates = 300;               // 0x12B + 1, DS
  c.powerOn.dataEntry = 0x03;          // DS
  c.powerOn.xWindowEnd = 0x31;         // DS
  c.powerOn.yWindowEnd = 0x12B;        // DS
  c.powerOn.border = 0xC0;             // the same command text (INF)
  c.powerOn.updateControl2 = 0xFF;     // the same command text (INF)
  c.powerOn.temperatureSensor = 0x48;  // DS
  c.powerOn.temperature = 0x7F;        // DS
  c.waveformBytes = 227;               // 233 with the six register bytes, DS
  return c;
}

}  // namespace table

inline constexpr EPD_ControllerRow kController176x296 = table::controller176x296();
inline constexpr EPD_ControllerRow kController200x200 = table::controller200x200();
inline constexpr EPD_ControllerRow kController400x300 = table::controller400x300();

namespace table {

// The fast refresh is the same recipe on every row: load the waveform for a
// temperature the controller is told, the hottest (shortest) one, and display
// with it (a low-confidence guide; GX-C on a 2.13-inch panel).

constexpr EPD_PanelRow panel2in13() {
  EPD_PanelRow p{};
  p.name = "2.13";
  p.variant = "122x250 with its partial waveform in its own memory (variant A)";  // DA
  p.controller = &kController176x296;
  p.visibleWidth = 122;                 // DA
  p.visibleHeight = 250;                // DA
  p.bytesPerLine = 16;                  // DA
  p.gateLines = 250;                    // A1, F1, A2: DA
  p.driverOutput = {0xF9, 0x00, 0x00};  // DA
  p.firstSourceByte = 0;                // A1, A2, F1, R1: DA
  p.border = kBorderFollowsWhite;       // 05, A1, F1, R1: DA
  p.partialBorder = kBorderHeldAtVcom;  // 80, an independent driver's partial refresh: SS
  p.sendsUpdateControl1 = true;         // A1 (SS); A2, F1 and R1 send none
  p.updateControl1 = {kBothMemoriesNormal, kSourceOutputsS8ToS167};  // 00 80, A1: SS
  p.fullRefresh = kUpdateFull;                                       // F7, A1, F1, R1: DA
  p.fastRefresh = kUpdateFast;                                       // C7, the recipe: SS
  p.partialRefresh = kUpdatePartial;  // FF, F1, R1: DA (A1 FC, keeping the power on)
  // Lines up to 511: what the fixed calls have always sent (the emulator drops
  // what lies past the memory).
  p.sendsWindowsPastMemory = true;
  p.fastDegrees = kHottestWaveformDegrees;  // 100, GX-C: SS
  p.measuredMs.powerOn = 95;                // A1: SS, and so each time below
  p.measuredMs.powerOff = 140;
  p.measuredMs.full = 3500;
  p.measuredMs.fast = 1617;  // GX-C's panel
  p.measuredMs.partial = 455;
  // A1 and F1 rewrite both memories after every refresh; R1 says the
  // controller swaps them, and found it does not with ping-pong off (SS each).
  p.secondMemory = EPD_SECOND_MEMORY_UNKNOWN;
  return p;
}

// Of the 2.9-inch panels the one whose partial refresh needs no waveform from
// the host; the other maker's variants take a 153-byte host waveform for it.
constexpr EPD_PanelRow panel2in9() {
  EPD_PanelRow p{};
  p.name = "2.9";
  p.variant = "128x296 with its partial waveform in its own memory";  // A1: SS
  p.controller = &kController176x296;
  p.visibleWidth = 128;  // A1: SS, and so each value without a mark
  p.visibleHeight = 296;
  p.bytesPerLine = 16;
  p.gateLines = 296;
  p.driverOutput = {0x27, 0x01, 0x00};
  p.firstSourceByte = 0;
  p.border = kBorderFollowsWhite;
  p.partialBorder = kBorderHeldAtVcom;  // as the 2.13's (INF)
  p.sendsUpdateControl1 = true;
  p.updateControl1 = {kBothMemoriesNormal, kSourceOutputsS8ToS167};
  p.fullRefresh = kUpdateFull;  // after A1's separate power-on (E0)
  p.fastRefresh = kUpdateFast;  // the recipe (INF)
  // A1 sends FC; FF is the same display that also powers down, as every
  // refresh of ours does (INF).
  p.partialRefresh = kUpdatePartial;
  p.fastDegrees = kHottestWaveformDegrees;  // INF
  p.measuredMs.powerOn = 96;
  p.measuredMs.powerOff = 140;
  p.measuredMs.full = 3150;
  p.measuredMs.fast = EPD_NOT_MEASURED;
  p.measuredMs.partial = 458;
  p.secondMemory = EPD_SECOND_MEMORY_UNKNOWN;  // A1 rewrites both
  return p;
}

// The one 2.66-inch panel the facts know. Its partial refresh runs on a
// 153-byte waveform from the host (A1), which the driver does not have.
constexpr EPD_PanelRow panel2in66() {
  EPD_PanelRow p{};
  p.name = "2.66";
  p.variant = "152x296; partial refresh only with a host waveform";  // SS
  p.controller = &kController176x296;
  p.visibleWidth = 152;                 // A1, A2: DA
  p.visibleHeight = 296;                // DA
  p.bytesPerLine = 19;                  // DA
  p.gateLines = 296;                    // DA
  p.driverOutput = {0x27, 0x01, 0x00};  // DA
  p.firstSourceByte = 0;                // A1, A2: DA
  p.border = kBorderFollowsWhite;       // SS
  p.partialBorder = kBorderHeldAtVcom;  // INF; no window is sent
  p.sendsUpdateControl1 = true;         // A1: SS
  p.updateControl1 = {kBothMemoriesNormal, kSourceOutputsS8ToS167};
  // A1 powers on (F8) and refreshes with F4, A2 with F4 (SS); F7 is F4 that
  // also powers down (INF).
  p.fullRefresh = kUpdateFull;
  p.fastRefresh = kUpdateFast;  // the recipe (INF)
  p.partialRefresh = EPD_REFRESH_NONE;
  p.fastDegrees = kHottestWaveformDegrees;  // INF
  p.measuredMs.powerOn = 95;                // A1: SS, and so each time below
  p.measuredMs.powerOff = 141;
  p.measuredMs.full = 3850;
  p.measuredMs.fast = EPD_NOT_MEASURED;
  p.measuredMs.partial = 738;                  // with A1's host waveform
  p.secondMemory = EPD_SECOND_MEMORY_UNKNOWN;  // A1 rewrites both
  return p;
}

// The 1.54-inch panel on the 200x200 controller (not the 1.5-inch one, whose
// partial refresh needs a host waveform).
constexpr EPD_PanelRow panel1in54() {
  EPD_PanelRow p{};
  p.name = "1.54";
  p.variant = "200x200 with its partial waveform in its own memory";  // DA
  p.controller = &kController200x200;
  p.visibleWidth = 200;                 // DA
  p.visibleHeight = 200;                // DA
  p.bytesPerLine = 25;                  // DA
  p.gateLines = 200;                    // A1, A2, P1: DA
  p.driverOutput = {0xC7, 0x00, 0x00};  // DA (R2 scans from G199 down, C7 00 01)
  p.firstSourceByte = 0;                // DA
  p.border = kBorderFollowsWhite;       // A1, A2, P1, F1, R2: DA
  p.partialBorder = kBorderHeldAtVcom;  // as the 2.13's (INF)
  p.sendsUpdateControl1 = false;        // never sent: DA
  p.updateControl1 = {kBothMemoriesNormal, kSecondOptionsAsAtPowerOn};
  p.fullRefresh = kUpdateFull;              // A1, A2, P1, F1, R2: DA
  p.fastRefresh = kUpdateFast;              // the recipe (INF)
  p.partialRefresh = kUpdatePartial;        // F1, A2: DA (A1 FC)
  p.fastDegrees = kHottestWaveformDegrees;  // INF
  p.measuredMs.powerOn = 96;                // A1: SS, and so each time below
  p.measuredMs.powerOff = 141;
  p.measuredMs.full = 2510;
  p.measuredMs.fast = EPD_NOT_MEASURED;
  p.measuredMs.partial = 457;
  // F1 rewrites both because on some controller variants 0x24 changes (SS).
  p.secondMemory = EPD_SECOND_MEMORY_UNKNOWN;
  return p;
}

constexpr EPD_PanelRow panel4in2() {
  EPD_PanelRow p{};
  p.name = "4.2";
  p.variant = "400x300 black and white";  // DA
  p.controller = &kController400x300;
  p.visibleWidth = 400;                 // DA
  p.visibleHeight = 300;                // DA
  p.bytesPerLine = 50;                  // DA
  p.gateLines = 300;                    // A2, P1, P2: DA (F1 relies on the power-on 300)
  p.driverOutput = {0x2B, 0x01, 0x00};  // DA
  p.firstSourceByte = 0;                // DA
  p.border = kBorderFollowsWhite;       // A2, P1: DA (F1 01)
  p.partialBorder = kBorderHeldAtVcom;  // as the 2.13's (INF)
  p.sendsUpdateControl1 = true;         // A2, P1, F1: DA
  // A full black-and-white refresh reads the red memory as 0 (DA); the reset
  // pulse before each window gives the differential refresh 00 00 again.
  p.updateControl1 = {kRedMemoryBypassedAsZero, kSecondOptionsAsAtPowerOn};
  p.fullRefresh = kUpdateFull;              // A2, P1, F1: DA
  p.fastRefresh = kUpdateFast;              // the recipe (INF)
  p.partialRefresh = kUpdatePartial;        // F1's differential refresh, with 0x21 00 00: SS
  p.fastDegrees = kHottestWaveformDegrees;  // INF
  // Nobody measured this panel; F1 holds off 3.5 s before a full refresh's
  // busy and 1 s before a differential one's.
  p.measuredMs.powerOn = EPD_NOT_MEASURED;
  p.measuredMs.powerOff = EPD_NOT_MEASURED;
  p.measuredMs.full = EPD_NOT_MEASURED;
  p.measuredMs.fast = EPD_NOT_MEASURED;
  p.measuredMs.partial = EPD_NOT_MEASURED;
  p.secondMemory = EPD_SECOND_MEMORY_UNKNOWN;  // A2 and P2 write both before every update
  return p;
}

}  // namespace table

// The table. Its first row is the one the fixed interface drives.
inline constexpr EPD_PanelRow kPanelRows[] = {table::panel2in13(), table::panel2in9(),
                                              table::panel2in66(), table::panel1in54(),
                                              table::panel4in2()};
inline constexpr const EPD_PanelRow &kPanel2in13 = kPanelRows[0];

namespace table {

constexpr bool sameName(const char *a, const char *b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

constexpr bool everyRowDrivableAndNamedOnce() {
  for (size_t i = 0; i < std::size(kPanelRows); ++i) {
    if (rowProblem(kPanelRows[i], *kPanelRows[i].controller) != nullptr) return false;
    for (size_t j = 0; j < i; ++j) {
      if (sameName(kPanelRows[i].name, kPanelRows[j].name)) return false;
    }
  }
  return true;
}

}  // namespace table

static_assert(table::everyRowDrivableAndNamedOnce(),
              "a row the driver cannot drive, or two rows of one name");
static_assert(table::sameName(kPanel2in13.name, "2.13"));

}  // namespace driver
