// What an activation is called, from the bits of 0x22: the kind the outputs
// file it under and the words the log and pages name it with.
#ifndef EPDEMU_UPDATE_KIND_H
#define EPDEMU_UPDATE_KIND_H

#include <cstdint>
#include <string>

#include "emulator_types.h"

namespace epdemu {

RefreshKind activationKind(std::uint8_t updateControl2);

// "full", "fast", "partial", "power-on", "power-off", "load-only": the kind's
// name, in the activation's name and in the outputs' file names.
const char *refreshKindName(RefreshKind kind);

// "full refresh", "partial refresh, power stays on", "power on", "read
// temperature, load waveform", ...: what the activation did, given whether
// the analog power was on when it ended.
std::string activationName(std::uint8_t updateControl2, bool analogOnAfter);

// The same from the bits alone, as 0x22 is written: the power stays on when
// the value switches it on and not off again.
std::string selectedSequenceName(std::uint8_t updateControl2);

}  // namespace epdemu

#endif
