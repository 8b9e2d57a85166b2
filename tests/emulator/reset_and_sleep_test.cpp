// Power-on values, software and hardware reset, deep sleep.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "panel_driving.h"
#include "panel_emulator.h"
#include "patterns.h"
#include "wiringPi.h"

namespace {

using namespace tests;
using emulator::ControllerState;
using emulator::panel;
using emulator::Ram;

// Takes the controller through power-on, software reset, reset pulse, reset held low and deep
// sleep, and checks which registers and memories survive and which bytes are refused. This helper
// holds the power-on values, which the power-on test and both kinds of reset must arrive at. The
// reset cases first move the registers and mark both memories, so that restored registers and kept
// memories can be told apart. Refused bytes are checked twice: the register stays as it was, and
// one warning counts them.
void expectPowerOnRegisters() {
  const emulator::Registers r = panel().registers();
  EXPECT_EQ(r.gateLines, 0x127);
  EXPECT_EQ(r.scanOrder, 0x00);
  EXPECT_EQ(r.dataEntryMode, 0x03);
  EXPECT_EQ(r.xStart, 0x00);
  EXPECT_EQ(r.xEnd, 0x15);
  EXPECT_EQ(r.yStart, 0);
  EXPECT_EQ(r.yEnd, 0x127);
  EXPECT_EQ(r.xCounter, 0);
  EXPECT_EQ(r.yCounter, 0);
  EXPECT_EQ(r.border, 0xC0);
  EXPECT_EQ(r.updateControl1[0], 0x00);
  EXPECT_EQ(r.updateControl1[1], 0x00);
  EXPECT_EQ(r.updateControl2, 0xFF);
  EXPECT_EQ(r.temperatureSensor, 0x48);
  // In sixteenths of a degree: 2047 / 16 is just under 128 degrees.
  EXPECT_EQ(r.temperature, 0x7FF);
}

// Every register away from its power-on value, and a mark in each memory.
void configureEverything() {
  command(0x01, {0xF9, 0x00, 0x01});
  command(0x11, {0x01});
  command(0x44, {0x01, 0x0F});
  command(0x45, {0xF9, 0x00, 0x03, 0x00});
  command(0x4E, {0x04});
  command(0x4F, {0x20, 0x00});
  command(0x3C, {0x05});
  command(0x21, {0x00, 0x80});
  // No 0x20 follows, so this only fills the register and starts no refresh.
  command(0x22, {0xC7});
  command(0x18, {0x80});
  command(0x1A, {0x64, 0x00});
  command(0x24, {0x5A});  // line 32, byte 4
  command(0x4E, {0x04});
  command(0x4F, {0x20, 0x00});
  command(0x26, {0xA5});
}

class Reset : public ::testing::Test {
 protected:
  // Does not wait for the start-up to end, since the power-on test has to see the busy state; the
  // other tests wait first themselves.
  void SetUp() override { powerOnAndSetUp(); }
};

TEST_F(Reset, PowerOnLoadsTheDatasheetValuesAndIsBusyWhileStarting) {
  expectPowerOnRegisters();
  EXPECT_EQ(panel().state(), ControllerState::Busy);
  EXPECT_EQ(panel().glass().sources[0], 0xFF) << "a fresh panel's glass is white";
  waitWhileBusy();
  EXPECT_EQ(panel().state(), ControllerState::Idle);
}

struct ResetCase {
  const char *name;
  std::function<void()> reset;
  std::uint64_t busyMs;
};

class ResetKind : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetKind, RestoresRegistersKeepsMemoriesAndIsBusyForAWhile) {
  powerOnAndSetUp();
  waitWhileBusy();
  configureEverything();

  GetParam().reset();
  // Has to follow the reset directly, as the time measured here is compared with the 10 ms
  // expected.
  const std::uint64_t busyNs = waitWhileBusy();

  expectPowerOnRegisters();
  EXPECT_EQ(panel().memory(Ram::Shown)[frameOffset(32, 4)], 0x5A);
  EXPECT_EQ(panel().memory(Ram::Previous)[frameOffset(32, 4)], 0xA5);
  EXPECT_NEAR(static_cast<double>(busyNs), static_cast<double>(GetParam().busyMs * kMs),
              0.01 * kMs);
  // The text after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

INSTANTIATE_TEST_SUITE_P(Reset, ResetKind,
                         ::testing::Values(ResetCase{"software", [] { command(0x12); }, 10},
                                           ResetCase{"hardware", resetPulse, 10}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(Reset, BytesDuringASoftwareResetAreIgnoredAndReported) {
  waitWhileBusy();
  command(0x12);
  // Two bytes, the command and its parameter, hence "2 times" in the warning.
  command(0x11, {0x01});

  EXPECT_EQ(panel().registers().dataEntryMode, 0x03);
  ASSERT_EQ(panel().warnings().size(), 1u);
  EXPECT_EQ(panel().warnings()[0].text, "byte ignored: the controller is busy (2 times)");
}

TEST_F(Reset, ResetHeldLowIgnoresBytesAndReadsBusy) {
  waitWhileBusy();
  digitalWrite(PIN_RST, LOW);
  command(0x11, {0x01});

  EXPECT_EQ(panel().state(), ControllerState::InReset);
  EXPECT_EQ(digitalRead(PIN_BUSY), HIGH);
  // Still the power-on value; the 0x01 sent while reset was low did not arrive.
  EXPECT_EQ(panel().registers().dataEntryMode, 0x03);
  ASSERT_EQ(panel().warnings().size(), 1u);
  EXPECT_EQ(panel().warnings()[0].text, "byte ignored: reset is held low (2 times)");
}

// The partial operations send their first command right after the reset
// pulse; the controller takes it while busy still shows the start-up.
TEST_F(Reset, CommandsRightAfterTheResetPulseAreTaken) {
  waitWhileBusy();
  resetPulse();
  command(0x3C, {0x80});

  // 0x80 in place of the power-on 0xC0: the command was taken, and the end of the start-up did not
  // undo it.
  EXPECT_EQ(panel().registers().border, 0x80);
  EXPECT_TRUE(panel().warnings().empty());
}

struct SleepCase {
  std::uint8_t mode;
  // The first byte of the shown memory after the reset pulse; 0x5A was written there before sleep.
  std::uint8_t shownAfterWaking;
};

class DeepSleep : public ::testing::TestWithParam<SleepCase> {};

TEST_P(DeepSleep, IgnoresEverythingUntilAHardwareReset) {
  powerOnAndSetUp();
  waitWhileBusy();
  // With the counters at 0 this lands in the memory's first byte and moves the X counter to 1.
  command(0x24, {0x5A});
  command(0x10, {GetParam().mode});
  EXPECT_EQ(panel().state(), ControllerState::DeepSleep);

  command(0x12);  // a software reset does not wake it
  command(0x4E, {0x07});
  command(0x24);
  dataBytes(filledFrame(0x00));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(digitalRead(PIN_BUSY), HIGH);
  EXPECT_EQ(panel().state(), ControllerState::DeepSleep);
  // Still 1 from the byte written before sleep, not the 7 sent during it.
  EXPECT_EQ(panel().registers().xCounter, 1);
  ASSERT_EQ(panel().warnings().size(), 1u);
  // One byte for 0x12, two for 0x4E with its parameter, one for 0x24 and 4000 for the frame make
  // 4004.
  EXPECT_EQ(panel().warnings()[0].text,
            "byte ignored: the controller is in deep sleep (4004 times)");

  resetPulse();
  waitWhileBusy();
  EXPECT_EQ(panel().state(), ControllerState::Idle);
  // In mode 1 the 0x5A also proves that the frame of zeros sent during sleep was not stored.
  EXPECT_EQ(panel().memory(Ram::Shown)[0], GetParam().shownAfterWaking);
}

INSTANTIATE_TEST_SUITE_P(Reset, DeepSleep,
                         ::testing::Values(SleepCase{0x01, 0x5A},    // memories kept
                                           SleepCase{0x03, 0x00}));  // memories lost

}  // namespace
