// Refreshes: what 0x22 selects, how long busy stays high, what the glass
// shows afterwards and what is left in the second memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator.h"
#include "glass_reading.h"
#include "panel_driving.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "patterns.h"
#include "wiringPi.h"

namespace {

using namespace tests;
using emulator::Frame;
using emulator::panel;
using emulator::RefreshKind;

// Window and counters for a whole frame, lines written from 0 upwards.
void addressWholePanel() {
  command(0x11, {0x03});
  command(0x44, {0x00, 0x0F});
  command(0x45, {0x00, 0x00, 0xF9, 0x00});
  command(0x4E, {0x00});
  command(0x4F, {0x00, 0x00});
}

void writeFrame(std::uint8_t ram, const std::vector<std::uint8_t> &frame) {
  addressWholePanel();
  command(ram);
  dataBytes(frame);
}

class Refresh : public ::testing::Test {
 protected:
  void SetUp() override {
    powerOnAndSetUp();
    waitWhileBusy();
  }
};

TEST_F(Refresh, FullInitialisationFillsFromLine249AndAFullRefreshShowsIt) {
  resetPulse();
  waitWhileBusy();
  command(0x12);
  waitWhileBusy();
  command(0x01, {0xF9, 0x00, 0x00});
  addressFrameFromLine249();
  std::vector<std::uint8_t> frame = filledFrame(kWhite);
  for (int i = 0; i < kBytesPerLine; ++i) frame[i] = kBlack;  // first row sent
  frame[frameOffset(1, 0)] = 0x0F;                            // second row, first byte
  command(0x24);
  dataBytes(frame);

  const std::uint64_t busyNs = activate(0xF7);

  EXPECT_EQ(glassByte(kLastLine, 0), kBlack);
  EXPECT_EQ(glassByte(kLastLine, kLastByte), kBlack);
  EXPECT_EQ(glassByte(248, 0), 0x0F);
  EXPECT_EQ(glassByte(248, 1), kWhite);
  EXPECT_EQ(glassByte(0, 0), kWhite);
  ASSERT_EQ(panel().refreshes().size(), 1u);
  EXPECT_EQ(panel().refreshes()[0].kind, RefreshKind::Full);
  EXPECT_EQ(panel().refreshes()[0].endNs - panel().refreshes()[0].startNs, 3500 * kMs);
  EXPECT_NEAR(static_cast<double>(busyNs), 3500.0 * kMs, 0.01 * kMs);
}

struct SequenceCase {
  std::uint8_t updateControl2;
  RefreshKind kind;
  std::uint64_t busyMs;
  std::uint8_t glassAfter;  // with 0x24 black over a white glass and white 0x26
};

class UpdateSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(UpdateSequence, RunsForItsDurationAndShowsWhatItSelects) {
  const SequenceCase c = GetParam();
  powerOnAndSetUp();
  waitWhileBusy();
  writeFrame(0x26, filledFrame(kWhite));
  writeFrame(0x24, filledFrame(kBlack));
  // The fast refresh shows with the hot waveform loaded before, as the fast
  // initialisation loads it.
  command(0x1A, {0x64, 0x00});
  activate(0x91);
  const std::size_t before = panel().refreshes().size();

  const std::uint64_t busyNs = activate(c.updateControl2);

  ASSERT_EQ(panel().refreshes().size(), before + 1);
  const emulator::RefreshRecord &record = panel().refreshes().back();
  EXPECT_EQ(record.kind, c.kind);
  EXPECT_EQ(record.updateControl2, c.updateControl2);
  EXPECT_EQ(record.endNs - record.startNs, c.busyMs * kMs);
  EXPECT_NEAR(static_cast<double>(busyNs), static_cast<double>(c.busyMs * kMs), 0.01 * kMs);
  EXPECT_EQ(glassByte(0, 0), c.glassAfter);
  EXPECT_EQ(glassByte(kLastLine, kLastByte), c.glassAfter);
  EXPECT_EQ(record.glass.sources, panel().glass().sources);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

INSTANTIATE_TEST_SUITE_P(Refresh, UpdateSequence,
                         ::testing::Values(SequenceCase{0xF7, RefreshKind::Full, 3500, kBlack},
                                           SequenceCase{0xC7, RefreshKind::Fast, 1617, kBlack},
                                           SequenceCase{0xFF, RefreshKind::Partial, 690, kBlack},
                                           SequenceCase{0xB1, RefreshKind::LoadOnly, 100, kWhite},
                                           SequenceCase{0x91, RefreshKind::LoadOnly, 100, kWhite}));

// Writes one byte into a memory (0x24 or 0x26) at (line, byte column).
void writeByte(std::uint8_t ram, int line, int column, std::uint8_t value) {
  command(0x11, {0x03});
  command(0x44, {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(column)});
  command(0x45, {static_cast<std::uint8_t>(line), 0x00, static_cast<std::uint8_t>(line), 0x00});
  command(0x4E, {static_cast<std::uint8_t>(column)});
  command(0x4F, {static_cast<std::uint8_t>(line), 0x00});
  command(ram, {value});
}

TEST_F(Refresh, PartialDrivesOnlyPixelsWhereTheMemoriesDiffer) {
  writeFrame(0x24, filledFrame(kBlack));
  activate(0xF7);
  writeFrame(0x24, filledFrame(kWhite));
  writeFrame(0x26, filledFrame(kWhite));
  writeByte(0x26, 10, 3, 0x0F);  // differs from 0x24 in its high four pixels

  activate(0xFF);

  EXPECT_EQ(glassByte(10, 3), 0xF0) << "pixels white in both memories stay black";
  EXPECT_EQ(glassByte(10, 2), kBlack);
  EXPECT_EQ(glassByte(0, 0), kBlack);
}

using emulator::SecondMemoryAfterRefresh;

// 0x37 with the sixth parameter's ping-pong bit set, or clear.
void displayOption(bool pingPong) {
  const std::uint8_t f = pingPong ? 0x40 : 0x00;
  command(0x37, {0x00, 0x00, 0x00, 0x00, 0x00, f, 0x00, 0x00, 0x00, 0x00});
}

struct SecondMemoryCase {
  SecondMemoryAfterRefresh setting;
  bool pingPong;  // 0x37 turns the controller's ping-pong on
  std::uint8_t shownAfterFirst;
  std::uint8_t previousAfterFirst;
  std::uint8_t glassAfterSecond;
};

class SecondMemory : public ::testing::TestWithParam<SecondMemoryCase> {};

// A black mark drawn by one partial update and removed by the next, writing
// only memory 0x24 as the toolkit's partial operations do.
TEST_P(SecondMemory, DecidesWhetherAMarkCanBeRemovedByTheNextPartialUpdate) {
  emulator::Settings settings;
  settings.secondMemory = GetParam().setting;
  powerOnAndSetUp(settings);
  waitWhileBusy();
  displayOption(GetParam().pingPong);
  writeFrame(0x24, filledFrame(kWhite));
  writeFrame(0x26, filledFrame(kWhite));
  activate(0xF7);

  writeByte(0x24, 10, 3, kBlack);
  activate(0xFF);
  EXPECT_EQ(glassByte(10, 3), kBlack);
  EXPECT_EQ(panel().memory(emulator::Ram::Shown)[frameOffset(10, 3)], GetParam().shownAfterFirst);
  EXPECT_EQ(panel().memory(emulator::Ram::Previous)[frameOffset(10, 3)],
            GetParam().previousAfterFirst);

  writeByte(0x24, 10, 3, kWhite);
  activate(0xFF);
  EXPECT_EQ(glassByte(10, 3), GetParam().glassAfterSecond);
}

INSTANTIATE_TEST_SUITE_P(
    Refresh, SecondMemory,
    ::testing::Values(
        SecondMemoryCase{SecondMemoryAfterRefresh::TakesShownImage, false, kBlack, kBlack, kWhite},
        SecondMemoryCase{SecondMemoryAfterRefresh::Untouched, false, kBlack, kWhite, kBlack},
        // The memories exchange roles: 0x24 now holds the image before the mark.
        SecondMemoryCase{SecondMemoryAfterRefresh::Swapped, false, kWhite, kBlack, kWhite},
        SecondMemoryCase{SecondMemoryAfterRefresh::PingPongOption, true, kWhite, kBlack, kWhite},
        SecondMemoryCase{SecondMemoryAfterRefresh::PingPongOption, false, kBlack, kWhite, kBlack}));

class SecondMemoryAfterFull : public ::testing::TestWithParam<SecondMemoryAfterRefresh> {};

// Every model changes the second memory after a mode-2 display only.
TEST_P(SecondMemoryAfterFull, IsWhatWasWrittenIntoIt) {
  emulator::Settings settings;
  settings.secondMemory = GetParam();
  powerOnAndSetUp(settings);
  waitWhileBusy();
  displayOption(true);
  writeFrame(0x24, filledFrame(kBlack));
  writeFrame(0x26, filledFrame(0x5A));

  activate(0xF7);

  Frame pattern;
  pattern.fill(0x5A);
  Frame black;
  black.fill(kBlack);
  EXPECT_EQ(panel().memory(emulator::Ram::Previous), pattern);
  EXPECT_EQ(panel().memory(emulator::Ram::Shown), black);
}

INSTANTIATE_TEST_SUITE_P(Refresh, SecondMemoryAfterFull,
                         ::testing::Values(SecondMemoryAfterRefresh::TakesShownImage,
                                           SecondMemoryAfterRefresh::Untouched,
                                           SecondMemoryAfterRefresh::Swapped,
                                           SecondMemoryAfterRefresh::PingPongOption));

struct MemoryOptionCase {
  std::uint8_t updateControl1;  // 0x21's first byte
  std::uint8_t updateControl2;
  std::uint8_t glassAfter;  // 0x24 holds A5, 0x26 holds 00, the glass was white
};

class MemoryOption : public ::testing::TestWithParam<MemoryOptionCase> {};

TEST_P(MemoryOption, ChangesWhatTheRefreshReadsFromEachMemory) {
  powerOnAndSetUp();
  waitWhileBusy();
  writeFrame(0x24, filledFrame(0xA5));
  writeFrame(0x26, filledFrame(0x00));
  command(0x21, {GetParam().updateControl1, 0x80});

  activate(GetParam().updateControl2);

  EXPECT_EQ(glassByte(0, 0), GetParam().glassAfter);
  EXPECT_EQ(glassByte(kLastLine, kLastByte), GetParam().glassAfter);
}

INSTANTIATE_TEST_SUITE_P(Refresh, MemoryOption,
                         ::testing::Values(MemoryOptionCase{0x00, 0xF7, 0xA5},
                                           MemoryOptionCase{0x08, 0xF7, 0x5A},  // 0x24 inverted
                                           MemoryOptionCase{0x04, 0xF7, 0x00},  // 0x24 as zeros
                                           MemoryOptionCase{0x00, 0xFF, 0xFF},
                                           MemoryOptionCase{0x80, 0xFF, 0xA5}));  // 0x26 inverted

TEST_F(Refresh, LinesPastTheGateCountAreNotScanned) {
  command(0x01, {0x63, 0x00, 0x00});  // 100 lines
  writeFrame(0x24, filledFrame(kBlack));
  activate(0xF7);
  EXPECT_EQ(glassByte(99, 0), kBlack);
  EXPECT_EQ(glassByte(100, 0), kWhite);
}

TEST_F(Refresh, OnlyASequenceThatReadsTheSensorReplacesTheTemperatureWritten) {
  command(0x18, {0x80});
  command(0x1A, {0x64, 0x00});
  EXPECT_EQ(panel().registers().temperature, 0x640);
  activate(0x91);
  EXPECT_EQ(panel().registers().temperature, 0x640);
  activate(0xB1);
  EXPECT_EQ(panel().registers().temperature, 25 * 16) << "room temperature, in 1/16 degrees";
}

// A refresh of memory never written shows what the memories powered up with:
// one colour, or the same speckle on every run.
TEST(PowerOnMemory, IsWhatARefreshOfUnwrittenMemoryShows) {
  const auto glassOfUnwritten = [](emulator::PowerOnMemory memory) {
    emulator::Settings settings;
    settings.powerOnMemory = memory;
    powerOnAndSetUp(settings);
    waitWhileBusy();
    activate(0xF7);
    return glassFrame();
  };
  Frame white;
  white.fill(kWhite);
  Frame black;
  black.fill(kBlack);
  EXPECT_EQ(glassOfUnwritten(emulator::PowerOnMemory::White), white);
  EXPECT_EQ(glassOfUnwritten(emulator::PowerOnMemory::Black), black);
  const Frame noise = glassOfUnwritten(emulator::PowerOnMemory::Noise);
  EXPECT_NE(noise, white);
  EXPECT_NE(noise, black);
  EXPECT_NE(noise[0], noise[1]);
  EXPECT_EQ(glassOfUnwritten(emulator::PowerOnMemory::Noise), noise);
}

// Currents chosen so that the charge is easy to check by hand: 1 mA while
// the glass is driven, 10 uA in deep sleep, nothing otherwise. Link
// kernel-cs: the set-up and the bytes add some 30 ms to the run.
TEST(EnergyEstimate, ChargesEachStateForItsTimeAndTellsEachRefreshAndTheRun) {
  emulator::Settings settings;
  settings.currents = {10, 0, 0, 0, 1000};
  settings.fullRefreshMs = 1000;
  settings.powerOnMs = 0;
  settings.powerOffMs = 0;
  powerOnAndSetUp(settings);
  waitWhileBusy();
  activate(0xF7);  // 1 s driving: 1 mC
  command(0x10, {0x01});
  delay(100 * 1000);  // 100 s asleep: 1 mC
  emulator::theEmulator().finish();

  std::vector<std::string> estimates;
  for (const emulator::LogLine &line : panel().protocolLog()) {
    if (line.text.rfind("energy estimate: ", 0) == 0) estimates.push_back(line.text);
  }
  ASSERT_EQ(estimates.size(), 2u);
  EXPECT_EQ(estimates[0],
            "energy estimate: this activation draws 1.000 mC (0.28 uAh); 1.000 mC (0.28 uAh) "
            "since power-on");
  EXPECT_EQ(estimates[1],
            "energy estimate: 2.000 mC (0.56 uAh) in 101.0 s, on average 0.020 mA: repeated at "
            "this pace a 2000 mAh battery lasts 4209 days (the panel alone; the Pi's own "
            "consumption is left out)");
}

}  // namespace
