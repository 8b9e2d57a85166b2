// The glass's optical state under a host waveform: each pixel a level between
// black (0) and white (1) that every phase moves toward its voltage's extreme,
// exponentially and never past it (INF: the particles' drift saturates). A
// positive source voltage drives a pixel toward black, a negative one toward
// white (INF: the rows drivers load for a white pixel use VSL); VSS holds it.
// The rate grows with the voltage: a time constant at 15 V, less at more.
#pragma once

#include <array>
#include <cstdint>

#include "waveform_table.h"

namespace emulator {

// The voltage the time constant is given at: the sources' power-on VSH1.
constexpr std::int32_t kReferenceMilliVolts = 15000;

// A row's whole drive as what it does to any starting level: level x ends
// at gain x x + offset. Every phase is such a map, and so is their sequence.
struct LevelResponse {
  double gain = 1.0;
  double offset = 0.0;
  double after(double level) const { return gain * level + offset; }
};

// One phase: `milliVolts` for `ns`.
LevelResponse phaseResponse(std::int32_t milliVolts, std::uint64_t ns,
                            std::uint32_t timeConstantMs);

// Each pixel row's response over the whole table, groups and phases in order.
std::array<LevelResponse, kPixelRows> rowResponses(const WaveformTable &table,
                                                   const SourceVoltages &voltages,
                                                   const FrameRates &rates,
                                                   std::uint32_t timeConstantMs);

// A level as the pictures' grey, 0 black to 255 white.
std::uint8_t greyOf(double level);

}  // namespace emulator
