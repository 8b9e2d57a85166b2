// Our grey waveform as the controller reads it (the emulator's reading of
// the table): each level's drive time, the whole table's time, balance, and
// the levels refused, and an unbalanced table refused unless asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "2in13_epd.h"
#include "epd_grey.h"
#include "glass_optics.h"
#include "panel_emulator.h"
#include "waveform_table.h"

namespace {

constexpr std::uint64_t kNsPerMs = 1000000;

emulator::WaveformTable tableFor(const EPD_GreyLevels &levels) {
  std::uint8_t bytes[EPD_GREY_WAVEFORM_BYTES];
  EXPECT_EQ(EPD_Grey_Build_Waveform(&levels, bytes), EPD_GREY_DONE);
  return emulator::parseWaveformTable(bytes, sizeof bytes);
}

// Voltage x time toward black, per row, in V x ms: (VSH1 time) x 15.
std::int64_t msTowardBlack(const emulator::WaveformTable &table, int row) {
  std::int64_t ms = 0;
  for (const emulator::WaveformGroup &group : table.groups) {
    for (int phase = 0; phase < emulator::kPhasesPerGroup; ++phase) {
      if (group.levels[row][phase] == emulator::SourceLevel::Vsh1) {
        ms += static_cast<std::int64_t>(group.phaseRuns(phase) * group.phaseFrames[phase]) *
              EPD_GREY_FRAME_MS;
      }
    }
  }
  return ms;
}

struct LevelsCase {
  const char *name;
  EPD_GreyLevels levels;
  std::uint64_t tableMs;  // clear twice, then the black level's drive
};

class GreyWaveform : public ::testing::TestWithParam<LevelsCase> {};

TEST_P(GreyWaveform, ClearsThenDrivesEachLevelForItsTimeBalanced) {
  const EPD_GreyLevels &levels = GetParam().levels;
  const emulator::WaveformTable table = tableFor(levels);
  EXPECT_EQ(emulator::waveformDurationNs(table, emulator::FrameRates{}),
            GetParam().tableMs * kNsPerMs);
  const std::array<std::int64_t, 4> net =
      emulator::netDrive(table, emulator::SourceVoltages{}, emulator::FrameRates{});
  for (const std::int64_t drive : net) EXPECT_EQ(drive, 0);
  // The last group's drive toward black is the level's time.
  const emulator::WaveformGroup &drive = table.groups[2];
  const std::uint16_t times[4] = {0, levels.lightMs, levels.darkMs, levels.blackMs};
  for (int row = 0; row < 4; ++row) {
    std::uint64_t ms = 0;
    for (int phase = 0; phase < emulator::kPhasesPerGroup; ++phase) {
      if (drive.levels[row][phase] == emulator::SourceLevel::Vsh1) {
        ms += drive.phaseFrames[phase] * std::uint64_t{EPD_GREY_FRAME_MS};
      }
    }
    EXPECT_EQ(ms, times[row]) << "row " << row;
    EXPECT_EQ(msTowardBlack(table, row), std::max<std::int64_t>(EPD_GREY_CLEAR_MS, levels.blackMs))
        << "row " << row;
  }
  // From any start, the glass ends at the same grey for each row: the clear
  // forgets what the pixel showed (to within a few greys).
  const auto rows =
      emulator::rowResponses(table, emulator::SourceVoltages{}, emulator::FrameRates{},
                             emulator::Settings().glassTimeConstantMs);
  for (const emulator::LevelResponse &row : rows) {
    EXPECT_LE(emulator::greyOf(row.after(1.0)) - emulator::greyOf(row.after(0.0)), 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GreyWaveform,
                         ::testing::Values(LevelsCase{"Default", EPD_Grey_Default_Levels(), 6000},
                                           LevelsCase{"Calibrated", {80, 1000, 1600}, 5600},
                                           LevelsCase{"BlackPastTheClear", {400, 800, 2400}, 7200}),
                         [](const auto &c) { return std::string(c.param.name); });

TEST(GreyWaveform, LevelsThatCannotBeBuiltAreRefused) {
  const EPD_GreyLevels refused[] = {
      {640, 240, 2000},                                     // not increasing
      {240, 240, 2000},                                     // two the same
      {250, 640, 2000},                                     // not whole frames
      {0, 640, 2000},                                       // light as white
      {240, 640, EPD_GREY_LONGEST_MS + EPD_GREY_FRAME_MS},  // past a phase
  };
  std::uint8_t table[EPD_GREY_WAVEFORM_BYTES] = {};
  for (const EPD_GreyLevels &levels : refused) {
    EXPECT_EQ(EPD_Grey_Build_Waveform(&levels, table), EPD_GREY_BAD_LEVELS) << levels.lightMs;
  }
}

TEST(GreyWaveform, AnUnbalancedTableIsRefusedUnlessAsked) {
  const EPD_GreyLevels levels = EPD_Grey_Default_Levels();
  std::uint8_t table[EPD_GREY_WAVEFORM_BYTES];
  EPD_Grey_Build_Waveform(&levels, table);
  EXPECT_TRUE(EPD_Grey_Waveform_Balanced(table));
  // Row 1's clear toward white (group 1, phase A) held at VSS instead.
  table[1 * 12 + 1] = 0x00;
  EXPECT_FALSE(EPD_Grey_Waveform_Balanced(table));
  const EPD_PanelRow *panel = EPD_Panel_Find("2.13");
  emulator::panel().powerOn(emulator::Settings{});
  EPD_GPIO_Init();
  EXPECT_EQ(EPD_Grey_Init_Waveform(panel, table, 0), EPD_GREY_UNBALANCED);
  EXPECT_TRUE(emulator::panel().refreshes().empty());
  EXPECT_EQ(EPD_Grey_Init_Waveform(panel, table, 1), EPD_GREY_DONE);
}

}  // namespace
