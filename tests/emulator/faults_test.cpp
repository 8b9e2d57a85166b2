// Injected faults, as a driver on the board would meet them.
#include <gtest/gtest.h>

#include <vector>

#include "panel_driving.h"
#include "panel_emulator.h"
#include "patterns.h"
#include "wiringPi.h"

namespace {

using namespace tests;
using emulator::Faults;
using emulator::panel;

// Returns as soon as the activation is sent, without waiting for busy. A test that reads the glass
// must wait first, while one about the busy pin can look at it straight away.
void showBlackFrame() {
  command(0x24);
  dataBytes(filledFrame(0x00));
  command(0x22, {0xF7});
  command(0x20);
}

TEST(Faults, SetupFailsReturnsMinusOneAndTheBoardStillWorks) {
  Faults faults;
  faults.setupFails = true;
  panel().powerOn({}, faults);
  EXPECT_EQ(wiringPiSetup(), -1);

  powerOnAndSetUp({}, faults);
  waitWhileBusy();
  showBlackFrame();
  waitWhileBusy();
  EXPECT_EQ(panel().glass().sources[0], 0x00);
}

TEST(Faults, NoPanelReadsIdleAndTheGlassNeverChanges) {
  Faults faults;
  faults.noPanel = true;
  powerOnAndSetUp({}, faults);

  // LOW is idle. The second read, straight after the activation, is the telling one: a panel that
  // refreshes would hold the pin HIGH there.
  EXPECT_EQ(digitalRead(PIN_BUSY), LOW);
  showBlackFrame();
  EXPECT_EQ(digitalRead(PIN_BUSY), LOW);
  delay(3000);

  EXPECT_EQ(panel().state(), emulator::ControllerState::NoPower);
  EXPECT_EQ(panel().glass().sources[0], 0xFF);
  EXPECT_TRUE(panel().refreshes().empty());
}

// A driver bounds its busy wait with millis(); it must run out in about the
// time-out however many reads it takes.
TEST(Faults, BusyStuckHighLetsAMillisTimeOutRunOut) {
  Faults faults;
  faults.busyStuckHigh = true;
  powerOnAndSetUp({}, faults);
  showBlackFrame();

  const unsigned int start = millis();
  // The body is empty, so the calls in the condition must themselves move the clock on, or the
  // loop would never end.
  while (digitalRead(PIN_BUSY) == HIGH && millis() - start < 10000) {
  }

  EXPECT_EQ(digitalRead(PIN_BUSY), HIGH);
  EXPECT_GE(millis() - start, 10000u);
  EXPECT_LE(millis() - start, 10002u);
  EXPECT_EQ(panel().glass().sources[0], 0x00) << "the refresh itself ran";

  panel().setFaults({});
  EXPECT_EQ(digitalRead(PIN_BUSY), LOW);
}

TEST(Faults, RefreshSlowdownMultipliesTheBusyTime) {
  Faults faults;
  faults.refreshSlowdown = 3;
  powerOnAndSetUp({}, faults);
  // Busy left from the set-up is waited out first, so that the wait below measures the refresh
  // alone: 3 x 3500 ms = 10500 ms, within 10 us.
  waitWhileBusy();
  showBlackFrame();
  EXPECT_NEAR(static_cast<double>(waitWhileBusy()), 3 * 3500.0 * kMs, 0.01 * kMs);
}

}  // namespace
