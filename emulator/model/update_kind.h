// What an activation is called, from the bits of 0x22: the kind the outputs
// file it under and the words the log and pages name it with.
#pragma once

#include <cstdint>
#include <string>

#include "emulator_types.h"

namespace emulator {

// A mode-1 display is full or fast by the waveform it runs: fast for the
// hot temperature class, which is how drivers get the fast full refresh.
// Without a display, by what the power did: the analog-on bit does nothing
// when the power is on already.
RefreshKind activationKind(std::uint8_t updateControl2, bool hotWaveform, bool analogOnBefore);

// "full", "fast", "partial", "power-on", "power-off", "load-only": the kind's
// name, in the activation's name and in the outputs' file names.
const char *refreshKindName(RefreshKind kind);

// "full refresh", "partial refresh, power stays on", "power on", "read
// temperature, load waveform", ...: what the activation did, its one name in
// the 0x22 line that selects it, its busy line and its record.
std::string activationName(const ActivationFacts &facts);

// The same from the bits alone, for a 0x22 value the controller did not
// judge: a mode-1 display without a waveform load of its own is taken for the
// fast one, and the power stays on when the value switches it on and not off
// again.
std::string selectedSequenceName(std::uint8_t updateControl2);

}  // namespace emulator
