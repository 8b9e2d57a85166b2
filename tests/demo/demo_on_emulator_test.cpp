// The whole demo script against the emulated panel, in one process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console_capture.h"
#include "demo/demo.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "panel_terms.h"

namespace {

using namespace epd_test;
using testing::ElementsAre;

bool allWhite(const epdemu::Glass &glass) {
  for (int line = 0; line < kLines; ++line) {
    for (int column = glass.firstVisibleColumn; column < glass.firstVisibleColumn + kColumnsOnGlass;
         ++column) {
      const std::uint8_t byte = glass.sources[glassOffset(line, column / 8)];
      if (!(byte & (0x80 >> (column % 8)))) return false;
    }
  }
  return true;
}

TEST(DemoOnEmulator, WithoutAPanelTheScriptRunsThroughToItsLastPause) {
  epdemu::Faults faults;
  faults.noPanel = true;
  epdemu::panel().powerOn(epdemu::Settings{}, faults);
  epdemu::panel().recordBoardCalls(true);
  // No busy-wait complaint: an unplugged panel's busy input is pulled low.
  EXPECT_THAT(consoleLinesOf(Demo_Run),
              ElementsAre("2.13inch epaper demo\r", "Init gpio for wiringpi\r"));
  const std::vector<epdemu::BoardCall> &calls = epdemu::panel().boardCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().type, epdemu::BoardCall::Type::Delay);
  EXPECT_EQ(calls.back().value, 2000);
}

TEST(DemoOnEmulator, BothWhiteFramesTurnTheGlassWhiteAndThePanelEndsAsleep) {
  epdemu::panel().powerOn(epdemu::Settings{});
  consoleLinesOf(Demo_Run);
  const std::vector<epdemu::RefreshRecord> &refreshes = epdemu::panel().refreshes();
  ASSERT_GE(refreshes.size(), 2u);
  for (const epdemu::RefreshRecord *white : {&refreshes.front(), &refreshes.back()}) {
    EXPECT_EQ(white->kind, epdemu::RefreshKind::Full);
    EXPECT_TRUE(allWhite(white->glass));
  }
  EXPECT_EQ(epdemu::panel().state(), epdemu::ControllerState::DeepSleep);
}

}  // namespace
