// The driver's busy wait on the Linux backend: the processor sleeps while the
// panel refreshes, and the wait still ends as soon as the busy line falls.
#include <time.h>

#include <algorithm>
#include <chrono>

#include "2in13_epd.h"
#include "on_fake_kernel.h"
#include "wiringPi.h"

namespace {

using namespace epd_test;
using std::chrono::milliseconds;
using std::chrono::steady_clock;
using BusyWait = OnFakeKernel;

// About a full refresh's share of a test's time; not a multiple of the 20 ms
// that one read may sleep, so a wait that only woke at the end of its sleeps
// would come late.
constexpr milliseconds kRefresh(310);
// "At once", with room for a loaded machine or an emulated processor.
constexpr milliseconds kPromptly(5);
// A machine busy with other tests may wake any one wait late: the best of
// these must be prompt.
constexpr int kRefreshes = 3;

std::chrono::nanoseconds threadProcessorTime() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

TEST_F(BusyWait, SleepsThroughARefreshAndSeesTheFallPromptly) {
  setUpPanelPins();
  auto soonest = steady_clock::duration::max();
  const auto processorBefore = threadProcessorTime();
  for (int refresh = 0; refresh < kRefreshes; ++refresh) {
    kernel_.fallAfter(kBusyLine, kRefresh);
    Epaper_READBUSY();
    const auto returnedAt = steady_clock::now();
    // From the fall itself, since the fake's own thread may wake late too.
    EXPECT_GE(returnedAt, kernel_.fellAt);
    soonest = std::min(soonest, returnedAt - kernel_.fellAt);
  }
  const auto processorUsed = threadProcessorTime() - processorBefore;

  EXPECT_LT(soonest, kPromptly);
  EXPECT_LT(processorUsed, kRefreshes * kRefresh / 10) << "the wait spun instead of sleeping";
}

// The read that waited for the edge answers with the level after it.
TEST_F(BusyWait, AReadThatWaitedForTheFallReadsTheLineAgain) {
  setUpPanelPins();
  kernel_.fallAfterNextRead(kBusyLine);
  kernel_.calls.clear();
  EXPECT_EQ(digitalRead(PIN_BUSY), LOW);
  EXPECT_THAT(kernel_.calls, ::testing::ElementsAre("get 24", "get 24"));
}

TEST_F(BusyWait, AReadOfALineThatStaysHighStillReturnsSoTheDriverCanGiveUp) {
  setUpPanelPins();
  kernel_.inputLevels[kBusyLine] = true;
  const auto startedAt = steady_clock::now();
  EXPECT_EQ(digitalRead(PIN_BUSY), HIGH);
  EXPECT_LT(steady_clock::now() - startedAt, kRefresh);
}

}  // namespace
