// A host-written waveform (0x32) read as the 176x296 and 200x200 controllers
// lay it out: 5 rows x 12 groups of voltage selections (four phases A to D,
// two bits each), 12 groups of timing (TPA TPB SRAB TPC TPD SRCD RP), 6
// bytes of frame-rate codes and 3 of gate on-off bits. Rows 0 to 3 drive the
// pixels, the one a pixel's bit pair (second memory, shown memory) selects;
// row 4 is read as the common electrode's (INF) and drives no pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace emulator {

constexpr int kWaveformRows = 5;
constexpr int kPixelRows = 4;
constexpr int kWaveformGroups = 12;
constexpr int kPhasesPerGroup = 4;
// The layout's length; a table of another length (the 400x300's 227 bytes) is
// not read as this one.
constexpr int kLaidOutWaveformBytes = 153;

// A voltage selection's two bits, in the order 0x3C's fixed levels name the
// same sources (VSS, VSH1, VSL, VSH2): INF that the table uses that order.
enum class SourceLevel : std::uint8_t { Vss, Vsh1, Vsl, Vsh2 };

struct WaveformGroup {
  SourceLevel levels[kWaveformRows][kPhasesPerGroup] = {};
  std::uint8_t phaseFrames[kPhasesPerGroup] = {};  // TPA TPB TPC TPD; 0 skips the phase
  std::uint8_t repeatAB = 0;                       // SRAB: phases A, B run SRAB + 1 times
  std::uint8_t repeatCD = 0;                       // SRCD
  std::uint8_t repeatGroup = 0;                    // RP: the group runs RP + 1 times
  std::uint8_t frameRateCode = 0;                  // FR, 4 bits

  // How many times phase `phase` (0 = A .. 3 = D) runs in the group.
  std::uint64_t phaseRuns(int phase) const;
  // (RP+1) x [(SRAB+1)(TPA+TPB) + (SRCD+1)(TPC+TPD)].
  std::uint64_t frames() const;
};

struct WaveformTable {
  std::array<WaveformGroup, kWaveformGroups> groups{};
  std::size_t bytesWritten = 0;  // of the layout's 153; the rest read as 0
};

// The bytes as the layout reads them; those past `size` as 0, the register's
// content after a reset (INF: the datasheet gives no power-on table).
WaveformTable parseWaveformTable(const std::uint8_t *bytes, std::size_t size);

// The frame rates the 4-bit codes stand for, which are not public (INF):
// code 0 the slowest, code 15 the fastest, evenly between (settings).
struct FrameRates {
  std::uint32_t slowestHz = 25;
  std::uint32_t fastestHz = 200;
};
std::uint32_t frameRateHz(std::uint8_t code, const FrameRates &rates);

// How long the table drives the glass, every group at its own frame rate.
std::uint64_t waveformDurationNs(const WaveformTable &table, const FrameRates &rates);

// The source voltages 0x04 sets, in mV (power-on: 15 V, 5 V, -15 V).
struct SourceVoltages {
  std::int32_t vsh1mV = 15000;
  std::int32_t vsh2mV = 5000;
  std::int32_t vslmV = -15000;
};
// From 0x04's three parameters as the datasheet codes them.
SourceVoltages sourceVoltagesOf(const std::uint8_t parameters[3]);
std::int32_t levelMilliVolts(SourceLevel level, const SourceVoltages &voltages);

// Each pixel row's net drive over the whole table: voltage x time, in mV x ms
// (uV x s); a row that leaves charge on the glass is not 0.
std::array<std::int64_t, kPixelRows> netDrive(const WaveformTable &table,
                                              const SourceVoltages &voltages,
                                              const FrameRates &rates);

}  // namespace emulator
