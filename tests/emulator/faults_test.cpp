// Injected faults, as a driver on the board would meet them.
#include <gtest/gtest.h>

#include <vector>

#include "panel_emulator.h"
#include "wire.h"
#include "wiringPi.h"

namespace {

using epdemu::Faults;
using epdemu::panel;
using wire::kMs;

void showBlackFrame() {
  wire::command(0x24);
  wire::data(std::vector<std::uint8_t>(4000, 0x00));
  wire::command(0x22, {0xF7});
  wire::command(0x20);
}

TEST(Faults, SetupFailsReturnsMinusOneAndTheBoardStillWorks) {
  Faults faults;
  faults.setupFails = true;
  panel().powerOn({}, faults);
  EXPECT_EQ(wiringPiSetup(), -1);

  wire::powerOnAndSetUp({}, faults);
  wire::waitWhileBusy();
  showBlackFrame();
  wire::waitWhileBusy();
  EXPECT_EQ(panel().glass().pixels[0], 0x00);
}

TEST(Faults, NoPanelReadsIdleAndTheGlassNeverChanges) {
  Faults faults;
  faults.noPanel = true;
  wire::powerOnAndSetUp({}, faults);

  EXPECT_EQ(digitalRead(PIN_BUSY), LOW);
  showBlackFrame();
  EXPECT_EQ(digitalRead(PIN_BUSY), LOW);
  delay(3000);

  EXPECT_EQ(panel().state(), epdemu::ControllerState::NoPower);
  EXPECT_EQ(panel().glass().pixels[0], 0xFF);
  EXPECT_TRUE(panel().refreshes().empty());
}

// A driver bounds its busy wait with millis(); it must run out in about the
// time-out however many reads it takes.
TEST(Faults, BusyStuckHighLetsAMillisTimeOutRunOut) {
  Faults faults;
  faults.busyStuckHigh = true;
  wire::powerOnAndSetUp({}, faults);
  showBlackFrame();

  const unsigned int start = millis();
  while (digitalRead(PIN_BUSY) == HIGH && millis() - start < 10000) {
  }

  EXPECT_EQ(digitalRead(PIN_BUSY), HIGH);
  EXPECT_GE(millis() - start, 10000u);
  EXPECT_LE(millis() - start, 10002u);
  EXPECT_EQ(panel().glass().pixels[0], 0x00) << "the refresh itself ran";

  panel().setFaults({});
  EXPECT_EQ(digitalRead(PIN_BUSY), LOW);
}

TEST(Faults, RefreshSlowdownMultipliesTheBusyTime) {
  Faults faults;
  faults.refreshSlowdown = 3;
  wire::powerOnAndSetUp({}, faults);
  wire::waitWhileBusy();
  showBlackFrame();
  EXPECT_NEAR(static_cast<double>(wire::waitWhileBusy()), 3 * 3500.0 * kMs, 0.01 * kMs);
}

}  // namespace
