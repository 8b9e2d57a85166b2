// The bounded busy wait against the emulated panel, on its virtual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "2in13_epd.h"
#include "console_capture.h"
#include "panel_emulator.h"

namespace {

using namespace epd_test;
using testing::ElementsAre;

constexpr std::uint64_t kNsPerSecond = 1000000000;

TEST(BusyWaitOnEmulator, AStuckBusyLineEndsTheWaitAfterTenSecondsWithOneLine) {
  epdemu::Faults faults;
  faults.busyStuckHigh = true;
  epdemu::panel().powerOn(epdemu::Settings{}, faults);
  std::uint64_t waitedNs = 0;
  EXPECT_THAT(consoleLinesOf([&] {
                EPD_GPIO_Init();
                // Read after the pin setup, so that only the time spent in EPD_Update is counted.
                const std::uint64_t startNs = epdemu::panel().nowNs();
                EPD_Update();
                waitedNs = epdemu::panel().nowNs() - startNs;
              }),
              ElementsAre("Init gpio for wiringpi\r",
                          "ERR:panel busy line still high after 10 s, giving up the wait\r"));
  // The wait may not give up early. The second of room above the limit allows for the time that
  // sending the commands and polling the line add on the virtual clock.
  EXPECT_GE(waitedNs, 10 * kNsPerSecond);
  EXPECT_LT(waitedNs, 11 * kNsPerSecond);
}

TEST(BusyWaitOnEmulator, AFullRefreshIsAwaitedToItsEndWithoutComplaint) {
  epdemu::panel().powerOn(epdemu::Settings{});
  EXPECT_THAT(consoleLinesOf([] {
                EPD_GPIO_Init();
                EPD_HW_Init();
                EPD_WhiteScreen_White();
              }),
              ElementsAre("Init gpio for wiringpi\r"));
  // Must hold before the first record is indexed below.
  ASSERT_EQ(epdemu::panel().refreshes().size(), 1u);
  // The clock standing at or past the end of the refresh shows that EPD_WhiteScreen_White returned
  // only once the panel had finished.
  EXPECT_GE(epdemu::panel().nowNs(), epdemu::panel().refreshes()[0].endNs);
  EXPECT_EQ(epdemu::panel().state(), epdemu::ControllerState::Idle);
}

}  // namespace
