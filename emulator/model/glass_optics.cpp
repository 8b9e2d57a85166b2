/*
 * Turns a waveform table into one linear map per pixel row. Each phase becomes a gain and offset,
 * and these are folded in playing order into a single response, so a starting level is needed only
 * when that response is applied.
 */
#include "glass_optics.h"

#include <cmath>
#include <cstdlib>

namespace emulator {

namespace {
constexpr double kBlack = 0.0;
constexpr double kWhite = 1.0;
constexpr double kNsPerMs = 1e6;
constexpr double kGreys = 255.0;
constexpr double kNsPerSecond = 1e9;

// Order matters: substituting first's result into second gives g2 x (g1 x level + o1) + o2, so
// swapping the arguments changes the offset.
LevelResponse then(const LevelResponse &first, const LevelResponse &second) {
  return {second.gain * first.gain, second.gain * first.offset + second.offset};
}
}  // namespace

LevelResponse phaseResponse(std::int32_t milliVolts, std::uint64_t ns,
                            std::uint32_t timeConstantMs) {
  // The default response is the identity, so a phase without voltage or time leaves the level
  // alone.
  if (milliVolts == 0 || ns == 0) return {};
  const double target = milliVolts > 0 ? kBlack : kWhite;
  if (timeConstantMs == 0) return {0.0, target};
  const double strength = std::abs(milliVolts) / static_cast<double>(kReferenceMilliVolts);
  // With a 100 ms constant, -15000 mV for 100 ms keeps e^-1, about 0.368, giving gain 0.368 and
  // offset 0.632; black then ends at 0.632.
  const double kept = std::exp(-static_cast<double>(ns) * strength / (timeConstantMs * kNsPerMs));
  // level' = target + (level - target) x kept
  return {kept, target * (1.0 - kept)};
}

std::array<LevelResponse, kPixelRows> rowResponses(const WaveformTable &table,
                                                   const SourceVoltages &voltages,
                                                   const FrameRates &rates,
                                                   std::uint32_t timeConstantMs) {
  std::array<LevelResponse, kPixelRows> rows{};
  for (int row = 0; row < kPixelRows; ++row) {
    LevelResponse whole;
    for (const WaveformGroup &group : table.groups) {
      const double frameNs = kNsPerSecond / frameRateHz(group.frameRateCode, rates);
      const auto phase = [&](int p) {
        return phaseResponse(levelMilliVolts(group.levels[row][p], voltages),
                             static_cast<std::uint64_t>(group.phaseFrames[p] * frameNs),
                             timeConstantMs);
      };
      // One run of the group: A B, SRAB + 1 times, then C D, SRCD + 1 times.
      LevelResponse ab = then(phase(0), phase(1));
      LevelResponse cd = then(phase(2), phase(3));
      LevelResponse run;
      // Repeat counts are extra passes, hence <=: a count of 0 still plays once.
      for (int i = 0; i <= group.repeatAB; ++i) run = then(run, ab);
      for (int i = 0; i <= group.repeatCD; ++i) run = then(run, cd);
      for (int i = 0; i <= group.repeatGroup; ++i) whole = then(whole, run);
    }
    rows[static_cast<std::size_t>(row)] = whole;
  }
  return rows;
}

std::uint8_t greyOf(double level) {
  const double clamped = level < kBlack ? kBlack : level > kWhite ? kWhite : level;
  return static_cast<std::uint8_t>(std::lround(clamped * kGreys));
}

}  // namespace emulator
