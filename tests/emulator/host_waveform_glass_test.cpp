// What a host waveform (0x32) leaves on the glass and in its picture: greys
// where a phase is too short to carry a pixel the whole way (a faint picture,
// a partial waveform's ghost), black and white where it saturates, and the
// one-time memory's exact black and white again after a display of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "glass_optics.h"
#include "glass_render.h"
#include "panel_driving.h"
#include "panel_emulator.h"
#include "waveform_bytes.h"

namespace {

using namespace tests;
using emulator::panel;
using emulator::SourceLevel;

constexpr int kLine = 100;
constexpr int kColumn = 10;
constexpr std::uint8_t kAllBlack = 0x00;
constexpr std::uint8_t kAllWhite = 0xFF;

void fill(std::uint8_t memory, std::uint8_t value) {
  command(0x11, {0x03});
  command(0x4E, {0x00});
  command(0x4F, {0x00, 0x00});
  command(memory);
  dataBytes(std::vector<std::uint8_t>(22 * 296, value));
}

// One row driven at one level for `frames` at 25 Hz, the rest at VSS.
std::vector<std::uint8_t> oneRow(int row, SourceLevel level, std::uint8_t frames) {
  return WaveformBytes().level(row, 0, 0, level).timing(0, {frames, 0, 0, 0, 0, 0, 0}).bytes();
}

// Shows memory 0x24 at `shown` over 0x26 at `previous` with the table.
void display(const std::vector<std::uint8_t> &table, std::uint8_t shown, std::uint8_t previous) {
  fill(0x24, shown);
  fill(0x26, previous);
  command(0x32);
  dataBytes(table);
  activate(0xC7);
}

std::uint8_t pictured() {
  const support::GrayPicture picture = emulator::renderGlass(panel().glass(), 1);
  return picture.at(emulator::kPanelLines - 1 - kLine, kColumn);  // landscape: line 0 on the right
}

std::uint8_t greyAfter(double startLevel, std::int32_t milliVolts, double ms) {
  const std::uint32_t tau = emulator::Settings().glassTimeConstantMs;
  return emulator::greyOf(
      emulator::phaseResponse(milliVolts, static_cast<std::uint64_t>(ms * 1e6), tau)
          .after(startLevel));
}

struct GlassCase {
  const char *name;
  void (*stream)();
  std::uint8_t grey;
};

class HostWaveformGlass : public ::testing::TestWithParam<GlassCase> {};

TEST_P(HostWaveformGlass, LeavesTheGreyItsPhasesReach) {
  powerOnAndSetUp();
  waitWhileBusy();
  GetParam().stream();
  EXPECT_EQ(panel().glass().grey(kLine, kColumn), GetParam().grey);
  EXPECT_EQ(pictured(), GetParam().grey);
  const bool white = panel().glass().isWhite(kLine, kColumn);
  EXPECT_EQ(white, GetParam().grey >= 128);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, HostWaveformGlass,
    ::testing::Values(
        // Both memories clear: row 0, +15 V for 10 frames (400 ms) over white.
        GlassCase{"TooShortIsFaint",
                  [] { display(oneRow(0, SourceLevel::Vsh1, 10), kAllBlack, kAllBlack); },
                  greyAfter(1.0, 15000, 400)},
        GlassCase{"LongEnoughIsBlack",
                  [] { display(oneRow(0, SourceLevel::Vsh1, 250), kAllBlack, kAllBlack); }, 0},
        // Black, then row 1 (0x24 set) pulled to white for 400 ms: a ghost.
        GlassCase{"AShortPartialLeavesAGhost",
                  [] {
                    display(oneRow(0, SourceLevel::Vsh1, 250), kAllBlack, kAllBlack);
                    display(oneRow(1, SourceLevel::Vsl, 10), kAllWhite, kAllBlack);
                  },
                  greyAfter(0.0, -15000, 400)},
        // Row 3 (both set) is the pair that is driven; row 1 would be VSS.
        GlassCase{"ThePairSelectsTheRow",
                  [] { display(oneRow(3, SourceLevel::Vsh2, 10), kAllWhite, kAllWhite); },
                  greyAfter(1.0, 5000, 400)},
        // A full refresh from one-time memory (F7 loads its own) after a grey.
        GlassCase{"TheOneTimeMemorysRefreshIsBlackAndWhiteAgain",
                  [] {
                    display(oneRow(0, SourceLevel::Vsh1, 10), kAllBlack, kAllBlack);
                    activate(0xF7);
                  },
                  0}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

bool greysLeftWarned() {
  for (const emulator::Warning &warning : panel().warnings()) {
    if (warning.text.find("asked for black and white and left") != std::string::npos) return true;
  }
  return false;
}

struct AskedCase {
  const char *name;
  void (*stream)();
  bool warned;
};

class GreysLeft : public ::testing::TestWithParam<AskedCase> {};

TEST_P(GreysLeft, AreWarnedOfWhereTheMemoriesAskedForBlackAndWhite) {
  powerOnAndSetUp();
  waitWhileBusy();
  GetParam().stream();
  EXPECT_EQ(greysLeftWarned(), GetParam().warned);
}

// 0x24 and 0x26 bytes whose pairs select all four rows.
constexpr std::uint8_t kShownPairs = 0x55;
constexpr std::uint8_t kPreviousPairs = 0x33;

INSTANTIATE_TEST_SUITE_P(
    Streams, GreysLeft,
    ::testing::Values(
        // One row selected: the pixels were asked for one colour.
        AskedCase{"AFaintBlackIsWarned",
                  [] { display(oneRow(0, SourceLevel::Vsh1, 10), kAllBlack, kAllBlack); }, true},
        AskedCase{"ASaturatedBlackIsNot",
                  [] { display(oneRow(0, SourceLevel::Vsh1, 250), kAllBlack, kAllBlack); }, false},
        // Mode 2: the second memory holds the picture before.
        AskedCase{"APartialGhostIsWarned",
                  [] {
                    display(oneRow(0, SourceLevel::Vsh1, 250), kAllBlack, kAllBlack);
                    fill(0x24, kAllWhite);
                    command(0x32);
                    dataBytes(oneRow(1, SourceLevel::Vsl, 10));
                    activate(0xCC);
                  },
                  true},
        AskedCase{"AShortWhiteAfterBlackIsWarned",
                  [] {
                    display(oneRow(0, SourceLevel::Vsh1, 250), kAllBlack, kAllBlack);
                    display(oneRow(1, SourceLevel::Vsl, 10), kAllWhite, kAllBlack);
                  },
                  true},
        // Four rows selected: the memories asked for four levels.
        AskedCase{"GreysAskedForAreNot",
                  [] { display(oneRow(1, SourceLevel::Vsh1, 10), kShownPairs, kPreviousPairs); },
                  false}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

}  // namespace
