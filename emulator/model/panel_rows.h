// The panels the emulator knows, one row each: the glass, the controller it
// is on, and the figures the emulator's defaults come from. Written from the
// facts page (../shared/panel-facts.md: Table 1 the glass, Table 2 the second
// memory, Table 3 the times), apart from the driver's table. How sure each
// value is: DS the datasheet, DA drivers agree, SS a single source, INF our
// reading. Times are whole sequences as the settings take them: power on,
// the refresh and power off (see docs/emulator-model.md, Update sequences);
// a measurement made with the power already on has the power steps added.
#pragma once

#include <cstdint>
#include <string>

#include "controller_rows.h"
#include "emulator_types.h"

namespace emulator {

// How long the controller stays busy, in ms.
struct PanelTimes {
  std::uint32_t fullMs;     // power on, full refresh (mode 1), power off: F7
  std::uint32_t fastMs;     // the same with the hot waveform
  std::uint32_t partialMs;  // power on, partial refresh (mode 2), power off: FF
  std::uint32_t loadMs;     // a sequence that loads but displays nothing (B1, 91)
  std::uint32_t powerOnMs;
  std::uint32_t powerOffMs;
  std::uint32_t softwareResetMs;
  std::uint32_t hardwareResetMs;
};

struct PanelRow {
  const char *name;  // its EPD_EMU_MODEL value
  const ControllerRow *controller;
  int visibleSources;   // the glass's width: columns across a memory line
  int gates;            // its height: memory lines, from line 0
  int firstSourceByte;  // the first memory byte on the glass, with the sources drivers select
  PanelTimes times;
  PanelCurrents currents;
  SecondMemoryAfterRefresh secondMemory;  // what 0x26 holds after a partial refresh
  const char *provenance;                 // where the values come from, and how sure they are

  // The whole bytes that hold a line's columns on the glass.
  constexpr int bytesPerLine() const {
    return (visibleSources + kColumnsPerByte - 1) / kColumnsPerByte;
  }
  constexpr int frameBytes() const { return bytesPerLine() * gates; }
  // The last memory column the glass can start at and still end on a source.
  constexpr int lastFirstColumn() const { return controller->sources - visibleSources; }
};

namespace detail {
// The controllers' typical currents, in uA (see docs/emulator-model.md, Energy
// estimate): deep sleep 1, idle 20, clock on 1000 (DS, the 176x296's
// datasheet); analog power on 1500 (INF); driving 4500 (SS: a 2.13-inch
// module's datasheet). INF for the other sizes: no figures of their own.
constexpr PanelCurrents kFamilyCurrents = {1, 20, 1000, 1500, 4500};
// Software reset: the datasheet flow's wait after 0x12 (DS); hardware reset:
// the wait drivers give after the pulse (DA); a load: of the order of the
// power steps (INF).
constexpr std::uint32_t kLoadMs = 100;
constexpr std::uint32_t kSoftwareResetMs = 10;
constexpr std::uint32_t kHardwareResetMs = 10;
// No panel class of the family has a fast full refresh but one 2.13-inch
// panel's (measured 1617 ms, SS); the others take the same (INF).
constexpr std::uint32_t kFastMs = 1617;
}  // namespace detail

// Times measured with the power already on have the power steps added.
// clang-format off
inline constexpr PanelRow kPanels[] = {
  {"2.13", &kController176x296, 122, 250, 0,
   {3500, detail::kFastMs, 455 + 95 + 140, detail::kLoadMs, 95, 140,
    detail::kSoftwareResetMs, detail::kHardwareResetMs},
   detail::kFamilyCurrents, SecondMemoryAfterRefresh::TakesShownImage,
   "the variant with its partial waveform in one-time memory; glass DA; times SS (one "
   "library's measurements: F7 3500 ms with both power steps, FC 455 ms with the power on), "
   "the power steps DA; fast SS (another 2.13-inch panel's); second memory INF, what the "
   "toolkit's partial operations need"},
  {"2.9", &kController176x296, 128, 296, 0,
   {3150 + 96, detail::kFastMs, 458 + 96 + 140, detail::kLoadMs, 96, 140,
    detail::kSoftwareResetMs, detail::kHardwareResetMs},
   detail::kFamilyCurrents, SecondMemoryAfterRefresh::TakesShownImage,
   "the variant with its partial waveform in one-time memory; glass SS; times SS (F7 "
   "3150 ms after a power on of 96 ms, FC 458 ms); fast and second memory INF, as the 2.13"},
  {"2.66", &kController176x296, 152, 296, 0,
   {3850 + 95 + 141, detail::kFastMs, 738 + 95 + 141, detail::kLoadMs, 95, 141,
    detail::kSoftwareResetMs, detail::kHardwareResetMs},
   detail::kFamilyCurrents, SecondMemoryAfterRefresh::TakesShownImage,
   "glass DA; times SS (F4 3850 ms after a power on of 95 ms, a partial refresh with a host "
   "waveform 738 ms); fast and second memory INF, as the 2.13"},
  {"1.54", &kController200x200, 200, 200, 0,
   {2510 + 96, detail::kFastMs, 457 + 96 + 141, detail::kLoadMs, 96, 141,
    detail::kSoftwareResetMs, detail::kHardwareResetMs},
   detail::kFamilyCurrents, SecondMemoryAfterRefresh::Swapped,
   "glass DA; times SS (F7 2510 ms after a power on of 96 ms, FC 457 ms); fast INF, as the "
   "2.13; second memory SS (a driver rewrites both memories after a refresh, as 0x24 changes "
   "on some variants of this controller), that they exchange roles INF"},
  {"4.2", &kController400x300, 400, 300, 0,
   {3500, detail::kFastMs, 1000, detail::kLoadMs, 95, 140,
    detail::kSoftwareResetMs, detail::kHardwareResetMs},
   detail::kFamilyCurrents, SecondMemoryAfterRefresh::TakesShownImage,
   "glass DA; no measured times: full and partial (FF) are one driver's waits before it "
   "polls busy, 3.5 s and 1 s (SS, least times); the power steps, fast and second memory "
   "INF, as the family's measured panels"},
};
// clang-format on

// The panel a run emulates unless EPD_EMU_MODEL says otherwise.
inline constexpr const PanelRow &kDefaultPanel = kPanels[0];

constexpr bool everyGlassFitsItsController() {
  for (const PanelRow &panel : kPanels) {
    if (panel.firstSourceByte + panel.bytesPerLine() > panel.controller->lineBytes() ||
        panel.gates > panel.controller->gates) {
      return false;
    }
  }
  return true;
}
static_assert(everyGlassFitsItsController(), "every glass lies within its controller's memory");

// The row of an EPD_EMU_MODEL value; nullptr for none.
const PanelRow *findPanel(const std::string &name);

// For people: "2.13-inch 122 x 250 glass on the 176x296 controller".
std::string panelDescription(const PanelRow &panel);

// The default panel's sizes, for code written for that panel alone (the
// Python module's glass, tests of the 2.13-inch panel). The emulator itself
// asks the row of the panel it runs.
constexpr int kPanelLines = kDefaultPanel.gates;
constexpr int kSourceLineBytes = kDefaultPanel.controller->lineBytes();
constexpr unsigned kRamLineBytes = kDefaultPanel.controller->lineBytes();
constexpr unsigned kRamLines = kDefaultPanel.controller->gates;

}  // namespace emulator
