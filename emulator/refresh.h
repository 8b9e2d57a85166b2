// The update sequences that 0x20 runs, as 0x22 selects them, and what they do
// to the glass.
#ifndef EPDEMU_REFRESH_H
#define EPDEMU_REFRESH_H

#include <cstdint>

#include "emulator_types.h"
#include "ram.h"

namespace epdemu {

struct UpdatePlan {
  RefreshKind kind = RefreshKind::LoadOnly;
  bool displays = false;
  bool readsTemperature = false;
  bool loadsWaveform = false;
  bool documented = false;  // one of F7, C7, FF, B1, 91
};

UpdatePlan planUpdate(std::uint8_t updateControl2);
std::uint64_t updateDurationNs(const UpdatePlan &plan, const Settings &settings,
                               std::uint32_t slowdown);

// Drives the glass from the memories: mode 1 shows memory 0x24, mode 2 drives
// only the pixels where 0x24 and 0x26 differ. Lines past the gate count set by
// 0x01 are not scanned and keep what they showed.
void driveGlass(Glass &glass, const ImageMemories &memories, RefreshKind kind,
                const Registers &registers, const Settings &settings);

}  // namespace epdemu

#endif
