// The glass's grey under a host waveform: each phase moves a pixel toward its
// voltage's extreme (VSH black, VSL white), the more the longer and the
// higher the voltage, and never past it; a row's response is its phases'
// in order.
#include "glass_optics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "waveform_bytes.h"

namespace {

using emulator::SourceLevel;
using tests::WaveformBytes;

constexpr std::uint32_t kTimeConstantMs = 500;
constexpr std::uint64_t kMs = 1'000'000;

struct DriveCase {
  const char *name;
  double start;
  std::int32_t milliVolts;
  double end;  // where a long drive takes it
};

class PhaseDrive : public ::testing::TestWithParam<DriveCase> {};

// Longer drives move the level further the same way, up to the extreme and
// never beyond it.
TEST_P(PhaseDrive, MovesMonotonouslyAndSaturatesAtItsExtreme) {
  const DriveCase &c = GetParam();
  double last = c.start;
  for (const std::uint64_t ms : {0, 50, 100, 500, 1000, 2000, 5000, 20000}) {
    const double level =
        emulator::phaseResponse(c.milliVolts, ms * kMs, kTimeConstantMs).after(c.start);
    EXPECT_GE(level, 0.0) << ms;
    EXPECT_LE(level, 1.0) << ms;
    // Never back the other way; a drive of no voltage moves nothing at all.
    EXPECT_GE((level - last) * (c.end - c.start), 0.0) << ms;
    if (c.milliVolts == 0) {
      EXPECT_EQ(level, c.start) << ms;
    }
    last = level;
  }
  EXPECT_NEAR(last, c.end, 1e-6);
  EXPECT_EQ(emulator::greyOf(last), emulator::greyOf(c.end));
}

INSTANTIATE_TEST_SUITE_P(Phases, PhaseDrive,
                         ::testing::Values(DriveCase{"NegativeTurnsBlackWhite", 0.0, -15000, 1.0},
                                           DriveCase{"PositiveTurnsWhiteBlack", 1.0, 15000, 0.0},
                                           DriveCase{"GreyGoesBlack", 0.4, 5000, 0.0},
                                           DriveCase{"WhiteStaysWhiteUnderNegative", 1.0, -15000,
                                                     1.0},
                                           DriveCase{"NothingAtVss", 0.3, 0, 0.3}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(GlassOptics, OneTimeConstantAt15VoltsLeavesOneOverE) {
  const double level =
      emulator::phaseResponse(-15000, kTimeConstantMs * kMs, kTimeConstantMs).after(0.0);
  EXPECT_NEAR(level, 1.0 - std::exp(-1.0), 1e-9);
  // At 5 V the same time moves it a third as far in the exponent.
  const double weaker =
      emulator::phaseResponse(-5000, kTimeConstantMs * kMs, kTimeConstantMs).after(0.0);
  EXPECT_NEAR(weaker, 1.0 - std::exp(-1.0 / 3), 1e-9);
}

// Row 0 white for 400 ms then black for 400 ms; row 1 the same black for
// 400 ms, twice (RP 1): every phase in its order.
TEST(GlassOptics, ARowsResponseIsItsPhasesInOrder) {
  const std::vector<std::uint8_t> bytes = WaveformBytes()
                                              .level(0, 0, 0, SourceLevel::Vsl)
                                              .level(0, 0, 1, SourceLevel::Vsh1)
                                              .level(1, 0, 1, SourceLevel::Vsh1)
                                              .timing(0, {10, 10, 0, 0, 0, 0, 1})
                                              .bytes();
  const emulator::WaveformTable table = emulator::parseWaveformTable(bytes.data(), bytes.size());
  const auto rows = emulator::rowResponses(table, {}, {}, kTimeConstantMs);
  const double step = std::exp(-400.0 / kTimeConstantMs);
  // White pull then black pull, twice, from white and from black.
  auto row0 = [&](double x) {
    for (int run = 0; run < 2; ++run) x = (1.0 - (1.0 - x) * step) * step;
    return x;
  };
  EXPECT_NEAR(rows[0].after(1.0), row0(1.0), 1e-9);
  EXPECT_NEAR(rows[0].after(0.0), row0(0.0), 1e-9);
  EXPECT_NEAR(rows[1].after(1.0), step * step, 1e-9);
  EXPECT_NEAR(rows[2].after(0.7), 0.7, 1e-12);
}

}  // namespace
