// What a display step does to the glass.
#pragma once

#include <array>
#include <cstdint>

#include "emulator_types.h"
#include "glass_optics.h"
#include "ram.h"

namespace emulator {

// Drives every source column of the glass from the memories: mode 1 shows
// memory 0x24, mode 2 drives only the pixels where 0x24 and 0x26 differ. Lines
// past the gate count set by 0x01 are not scanned and keep what they showed.
void driveGlass(Glass &glass, const ImageMemories &memories, bool mode2, const Registers &registers,
                const Settings &settings);

// Drives every pixel by the host table's row its pair selects (2 x its bit in
// 0x26 + its bit in 0x24, through 0x21's options), in either mode: its grey
// moves as that row's response says, and its bit is the nearer extreme.
void driveGlassWithWaveform(Glass &glass, const ImageMemories &memories,
                            const std::array<LevelResponse, kPixelRows> &rows,
                            const Registers &registers, const Settings &settings);

// The memory column the glass starts at for a refresh with these registers.
int firstVisibleColumn(const Registers &registers, const Settings &settings);

}  // namespace emulator
