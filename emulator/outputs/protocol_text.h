// The words of the protocol log: each model event and warning as one line.
#pragma once

#include <cstdint>
#include <string>

#include "model_events.h"
#include "panel_rows.h"

namespace emulator {

// "0x11 data entry mode: 01 (X increases, Y decreases, X first)"; memory runs
// as "0x24 write RAM (shown): 4000 bytes: FF FF ...", in the words of the
// controller's own commands.
std::string describeCommand(const CommandEvent &command, const ControllerRow &controller);

// An event of a run on `panel`.
std::string protocolLine(const ProtocolEvent &event, const PanelRow &panel);
// With "(N times)" after a run of the same warning.
std::string warningText(const WarningEvent &warning);
// Why the demo, whose script is fixed, gives this warning on every run: its
// full refreshes are seconds apart. Empty for a warning it does not explain.
std::string demoScriptNote(WarningKind kind);

std::string durationText(std::uint64_t ns);  // "2000.000 ms", "0.100 us"

// Whether the run's end at `endNs` cut this update short.
bool cutShort(const BusyEvent &busy, std::uint64_t endNs);
// "interrupted: the run ended 812.000 ms into the 2000.000 ms full refresh
// (0x22 F7), which never finished".
std::string interruptedText(const BusyEvent &busy, std::uint64_t endNs);

}  // namespace emulator
