// What a display step does to the glass.
#ifndef EPDEMU_REFRESH_H
#define EPDEMU_REFRESH_H

#include <cstdint>

#include "emulator_types.h"
#include "ram.h"

namespace epdemu {

// Drives every source column of the glass from the memories: mode 1 shows
// memory 0x24, mode 2 drives only the pixels where 0x24 and 0x26 differ. Lines
// past the gate count set by 0x01 are not scanned and keep what they showed.
void driveGlass(Glass &glass, const ImageMemories &memories, bool mode2, const Registers &registers,
                const Settings &settings);

// The memory column the glass starts at for a refresh with these registers.
int firstVisibleColumn(const Registers &registers, const Settings &settings);

}  // namespace epdemu

#endif
