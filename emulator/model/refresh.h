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

// What a display with a host table did: the pixel rows its pixels selected
// (bit n for row n), and of the glass's pixels it moved, how many it left
// between levels (farther than kBetweenLevels greys from black and from
// white) and the greyest of them (nearest the middle grey).
struct WaveformDisplay {
  unsigned rowsSelected = 0;
  std::uint64_t leftBetween = 0;
  std::uint8_t greyest = 0;
};
constexpr int kBetweenLevels = 16;

// Whether the memories asked for black and white: in mode 2 (0x26 holds the
// picture before) always; in mode 1 when no two selected rows share a bit of
// memory 0x24, so that 0x26 adds no level of its own to any pixel (it was
// bypassed, blank, or held the same picture).
bool askedForBlackAndWhite(const WaveformDisplay &display, bool mode2);

// Drives every pixel by the host table's row its pair selects (2 x its bit in
// 0x26 + its bit in 0x24, through 0x21's options), in either mode: its grey
// moves as that row's response says, and its bit is the nearer extreme.
WaveformDisplay driveGlassWithWaveform(Glass &glass, const ImageMemories &memories,
                                       const std::array<LevelResponse, kPixelRows> &rows,
                                       const Registers &registers, const Settings &settings);

// The memory column the glass starts at for a refresh with these registers.
int firstVisibleColumn(const Registers &registers, const Settings &settings);

}  // namespace emulator
