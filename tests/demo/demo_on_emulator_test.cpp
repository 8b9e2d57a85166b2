// The whole demo script against the emulated panel, in one process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console_capture.h"
#include "demo/demo.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "panel_terms.h"

namespace {

using namespace tests;
using testing::ElementsAre;

// Looks only at the columns on the glass, so memory columns outside it may hold anything.
bool allWhite(const emulator::Glass &glass) {
  for (int line = 0; line < kLines; ++line) {
    for (int column = glass.firstVisibleColumn; column < glass.firstVisibleColumn + kColumnsOnGlass;
         ++column) {
      const std::uint8_t byte = glass.sources[glassOffset(line, column / 8)];
      // A set bit is white and the highest bit is the leftmost column: column 10 is byte 1, mask
      // 0x80 >> 2 = 0x20.
      if (!(byte & (0x80 >> (column % 8)))) return false;
    }
  }
  return true;
}

TEST(DemoOnEmulator, WithoutAPanelTheScriptRunsThroughToItsLastPause) {
  emulator::Faults faults;
  faults.noPanel = true;
  emulator::panel().powerOn(emulator::Settings{}, faults);
  emulator::panel().recordBoardCalls(true);
  // No busy-wait complaint: an unplugged panel's busy input is pulled low.
  EXPECT_THAT(consoleLinesOf(Demo_Run),
              ElementsAre("2.13inch epaper demo\r", "Init gpio for wiringpi\r"));
  const std::vector<emulator::BoardCall> &calls = emulator::panel().boardCalls();
  // Stops the test here, because back() on an empty vector is undefined.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().type, emulator::BoardCall::Type::Delay);
  // A closing delay of 2000 shows that the script went on to its last pause instead of stopping at
  // the missing panel.
  EXPECT_EQ(calls.back().value, 2000);
}

TEST(DemoOnEmulator, BothWhiteFramesTurnTheGlassWhiteAndThePanelEndsAsleep) {
  emulator::panel().powerOn(emulator::Settings{});
  consoleLinesOf(Demo_Run);
  const std::vector<emulator::RefreshRecord> &refreshes = emulator::panel().refreshes();
  // At least two, so that the first and the last are different refreshes.
  ASSERT_GE(refreshes.size(), 2u);
  // Pointers keep the list from copying the records with their glass.
  for (const emulator::RefreshRecord *white : {&refreshes.front(), &refreshes.back()}) {
    EXPECT_EQ(white->kind, emulator::RefreshKind::Full);
    EXPECT_TRUE(allWhite(white->glass));
  }
  // Read after the script has returned, so this is the state it leaves the panel in.
  EXPECT_EQ(emulator::panel().state(), emulator::ControllerState::DeepSleep);
}

}  // namespace
