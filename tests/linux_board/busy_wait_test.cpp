// The driver's busy wait on the Linux backend: the processor sleeps while the
// panel refreshes, and the wait still ends as soon as the busy line falls.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "on_fake_kernel.h"
#include "wiringPi.h"

namespace {

using namespace tests;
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

// A read that fails tells nothing of the panel, which may be refreshing: the
// wait reads on until a read says idle, so nothing is sent into a refresh.
TEST_F(BusyWait, AReadThatFailsCountsAsBusy) {
  struct FailingRow {
    const char *what;
    bool highAtFirst;  // and falling as that read returns
    std::set<int> failingReads;
    std::vector<std::string> reads;
  };
  const FailingRow rows[] = {
      {"the first read fails, the line low", false, {1}, {"get 24 fails", "get 24"}},
      {"the read after the fall fails", true, {2}, {"get 24", "get 24 fails", "get 24"}},
  };
  for (const FailingRow &row : rows) {
    SCOPED_TRACE(row.what);
    setUpPanelPins();
    kernel_.readsOfLine.clear();
    kernel_.failingReads[kBusyLine] = row.failingReads;
    if (row.highAtFirst) kernel_.fallAfterNextRead(kBusyLine);
    kernel_.calls.clear();
    ::testing::internal::CaptureStderr();
    Epaper_READBUSY();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(kernel_.calls, ::testing::ElementsAreArray(row.reads));
    EXPECT_EQ(errors,
              "epaper board: wiringPi pin 5 (GPIO 24): cannot read it: Input/output error\n");
  }
}

TEST_F(BusyWait, AReadOfALineThatStaysHighStillReturnsSoTheDriverCanGiveUp) {
  setUpPanelPins();
  kernel_.inputLevels[kBusyLine] = true;
  const auto startedAt = steady_clock::now();
  EXPECT_EQ(digitalRead(PIN_BUSY), HIGH);
  EXPECT_LT(steady_clock::now() - startedAt, kRefresh);
}

}  // namespace
