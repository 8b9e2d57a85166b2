// The bounded busy wait against the emulated panel, on its virtual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "2in13_epd.h"
#include "console_capture.h"
#include "panel_emulator.h"

namespace {

using namespace tests;
using testing::ElementsAre;

constexpr std::uint64_t kNsPerSecond = 1000000000;

TEST(BusyWaitOnEmulator, AStuckBusyLineEndsTheWaitAfterTenSecondsWithOneLine) {
  emulator::Faults faults;
  faults.busyStuckHigh = true;
  emulator::panel().powerOn(emulator::Settings{}, faults);
  std::uint64_t waitedNs = 0;
  EXPECT_THAT(consoleLinesOf([&] {
                EPD_GPIO_Init();
                const std::uint64_t startNs = emulator::panel().nowNs();
                EPD_Update();
                waitedNs = emulator::panel().nowNs() - startNs;
              }),
              ElementsAre("Init gpio for wiringpi\r",
                          "ERR:panel busy line still high after 10 s, giving up the wait\r"));
  // The wait counts whole milliseconds of millis(), so it may end up to one
  // millisecond short of ten seconds of virtual time.
  EXPECT_GE(waitedNs, 10 * kNsPerSecond - kNsPerSecond / 1000);
  EXPECT_LT(waitedNs, 11 * kNsPerSecond);
}

TEST(BusyWaitOnEmulator, AFullRefreshIsAwaitedToItsEndWithoutComplaint) {
  emulator::panel().powerOn(emulator::Settings{});
  EXPECT_THAT(consoleLinesOf([] {
                EPD_GPIO_Init();
                EPD_HW_Init();
                EPD_WhiteScreen_White();
              }),
              ElementsAre("Init gpio for wiringpi\r"));
  ASSERT_EQ(emulator::panel().refreshes().size(), 1u);
  EXPECT_GE(emulator::panel().nowNs(), emulator::panel().refreshes()[0].endNs);
  EXPECT_EQ(emulator::panel().state(), emulator::ControllerState::Idle);
}

}  // namespace
