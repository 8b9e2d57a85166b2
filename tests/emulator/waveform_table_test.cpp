// A host waveform read as the layout lays it out: how long it drives (every
// group at its frame rate, phases repeated by SR and RP) and each pixel row's
// net drive, on tables made by hand whose sums are worked out below.
#include "waveform_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "waveform_bytes.h"

namespace {

using emulator::SourceLevel;
using tests::WaveformBytes;

constexpr std::uint64_t kMs = 1'000'000;

std::uint64_t durationNs(const std::vector<std::uint8_t> &bytes) {
  const emulator::WaveformTable table = emulator::parseWaveformTable(bytes.data(), bytes.size());
  return emulator::waveformDurationNs(table, {});
}

struct DurationCase {
  const char *name;
  WaveformBytes table;
  std::size_t written;  // the first bytes of it that 0x32 got
  std::uint64_t ns;
};

class WaveformDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(WaveformDuration, IsEachGroupsFramesAtItsRate) {
  const DurationCase &c = GetParam();
  EXPECT_EQ(durationNs(c.table.first(c.written)), c.ns);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WaveformDuration,
    ::testing::Values(
        DurationCase{"empty", WaveformBytes(), 153, 0},
        // 10 frames at code 0, 25 Hz.
        DurationCase{"onePhase", WaveformBytes().timing(0, {10, 0, 0, 0, 0, 0, 0}), 153, 400 * kMs},
        // (RP+1) x [(SRAB+1)(TPA+TPB) + (SRCD+1)(TPC+TPD)] = 2 x (2 x 5 + 3 x 4) = 44
        // frames at code 15, 200 Hz.
        DurationCase{"repeats", WaveformBytes().timing(0, {2, 3, 1, 4, 0, 2, 1}).frameRate(0, 15),
                     153, 220 * kMs},
        // 25 frames at 25 Hz in group 0, 50 at 200 Hz in group 11 (the last
        // byte's low nibble), 60 at code 3 (25 + 175 x 3 / 15 = 60 Hz) in group 4.
        DurationCase{"groupsAtTheirOwnRates",
                     WaveformBytes()
                         .timing(0, {25, 0, 0, 0, 0, 0, 0})
                         .timing(11, {0, 0, 0, 50, 0, 0, 0})
                         .frameRate(11, 15)
                         .timing(4, {30, 30, 0, 0, 0, 0, 0})
                         .frameRate(4, 3),
                     153, 2250 * kMs},
        // 70 bytes reach group 1's TPA, TPB and SRAB: the rest reads as 0, so
        // group 1 runs 2 x (5 + 5) frames and group 2 nothing.
        DurationCase{"short",
                     WaveformBytes()
                         .timing(0, {25, 0, 0, 0, 0, 0, 0})
                         .timing(1, {5, 5, 1, 9, 9, 0, 3})
                         .timing(2, {100, 0, 0, 0, 0, 0, 0}),
                     70, 1800 * kMs}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(WaveformTable, ReadsEachRowsPhasesWhereTheLayoutPutsThem) {
  const std::vector<std::uint8_t> bytes = WaveformBytes()
                                              .level(0, 0, 0, SourceLevel::Vsh1)
                                              .level(3, 5, 2, SourceLevel::Vsl)
                                              .level(4, 11, 3, SourceLevel::Vsh2)
                                              .timing(7, {1, 2, 3, 4, 5, 6, 7})
                                              .bytes();
  const emulator::WaveformTable table = emulator::parseWaveformTable(bytes.data(), bytes.size());
  EXPECT_EQ(table.groups[0].levels[0][0], SourceLevel::Vsh1);
  EXPECT_EQ(table.groups[0].levels[0][1], SourceLevel::Vss);
  EXPECT_EQ(table.groups[5].levels[3][2], SourceLevel::Vsl);
  EXPECT_EQ(table.groups[11].levels[4][3], SourceLevel::Vsh2);
  const emulator::WaveformGroup &g = table.groups[7];
  EXPECT_EQ((std::vector<int>{g.phaseFrames[0], g.phaseFrames[1], g.phaseFrames[2],
                              g.phaseFrames[3], g.repeatAB, g.repeatCD, g.repeatGroup}),
            (std::vector<int>{1, 2, 4, 5, 3, 6, 7}));
  EXPECT_EQ(table.bytesWritten, 153u);
}

TEST(WaveformTable, SourceVoltagesAreDecodedAsTheDatasheetCodesThem) {
  struct Case {
    std::uint8_t codes[3];
    std::int32_t vsh1, vsh2, vsl;
  };
  const Case cases[] = {{{0x41, 0xA8, 0x32}, 15000, 5000, -15000},
                        {{0x8E, 0xCE, 0x3A}, 2400, 8800, -17000},
                        {{0x23, 0x4B, 0x0A}, 9000, 17000, -5000}};
  for (const Case &c : cases) {
    const emulator::SourceVoltages v = emulator::sourceVoltagesOf(c.codes);
    EXPECT_EQ(v.vsh1mV, c.vsh1);
    EXPECT_EQ(v.vsh2mV, c.vsh2);
    EXPECT_EQ(v.vslmV, c.vsl);
  }
}

struct BalanceCase {
  const char *name;
  WaveformBytes table;
  std::array<std::int64_t, emulator::kPixelRows> milliVoltMs;
};

class WaveformBalance : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(WaveformBalance, SumsEachRowsVoltageTimesTime) {
  const std::vector<std::uint8_t> &bytes = GetParam().table.bytes();
  const emulator::WaveformTable table = emulator::parseWaveformTable(bytes.data(), bytes.size());
  EXPECT_EQ(emulator::netDrive(table, {}, {}), GetParam().milliVoltMs);
}

// Group 0: A and B 10 frames each at 25 Hz, 400 ms a phase; repeated twice.
INSTANTIATE_TEST_SUITE_P(Tables, WaveformBalance,
                         ::testing::Values(
                             // Row 0: +15 V then -15 V for as long: balanced.
                             BalanceCase{"balanced",
                                         WaveformBytes()
                                             .level(0, 0, 0, SourceLevel::Vsh1)
                                             .level(0, 0, 1, SourceLevel::Vsl)
                                             .timing(0, {10, 10, 0, 0, 0, 0, 1}),
                                         {0, 0, 0, 0}},
                             // Row 1: +5 V then -15 V, twice: 2 x (5000 - 15000) x 400 mV x ms;
                             // row 2 +15 V alone in phase A: 2 x 15000 x 400.
                             BalanceCase{"unbalanced",
                                         WaveformBytes()
                                             .level(1, 0, 0, SourceLevel::Vsh2)
                                             .level(1, 0, 1, SourceLevel::Vsl)
                                             .level(2, 0, 0, SourceLevel::Vsh1)
                                             .timing(0, {10, 10, 0, 0, 0, 0, 1}),
                                         {0, -8'000'000, 12'000'000, 0}}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

}  // namespace
