// The link's set-up, byte framing and busy wait, as seen on a recording board.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "2in13_epd.h"
#include "console_capture.h"
#include "fake_board.h"
#include "wire_view.h"

namespace {

using namespace tests;
using testing::ElementsAre;
using testing::ElementsAreArray;

std::vector<std::string> described(const std::vector<BoardCall> &calls) {
  std::vector<std::string> text;
  for (const BoardCall &call : calls) text.push_back(describe(call));
  return text;
}

struct SetupCase {
  const char *name;
  int setupResult;
  std::vector<std::string> console;
};

void PrintTo(const SetupCase &c, std::ostream *os) { *os << c.name; }

class GpioInit : public testing::TestWithParam<SetupCase> {};

TEST_P(GpioInit, PrintsItsLinesAndSetsUpEveryPinAndTheSpiChannel) {
  freshBoard().setupResult = GetParam().setupResult;
  EXPECT_THAT(consoleLinesOf(EPD_GPIO_Init), ElementsAreArray(GetParam().console));
  // Chip select, reset and data/command out; busy in with its pull-down; SPI
  // channel 0 at 8 MHz, whether or not the library set-up worked.
  EXPECT_THAT(described(fakeBoard().calls),
              ElementsAre("setup()", "pinMode(10,1)", "pinMode(0,1)", "pinMode(6,1)",
                          "pinMode(5,0)", "pull(5,1)", "spiSetup(0,8000000)"));
}

INSTANTIATE_TEST_SUITE_P(
    Link, GpioInit,
    testing::Values(SetupCase{"LibraryReady", 0, {"Init gpio for wiringpi\r"}},
                    SetupCase{"LibraryFails",
                              -1,
                              {"Init gpio for wiringpi\r", "wiringPi lib init failed! \r"}}),
    [](const testing::TestParamInfo<SetupCase> &testCase) { return testCase.param.name; });

TEST(Framing, EachByteIsItsOwnChipSelectFrameWithDataCommandSetInside) {
  struct Case {
    void (*send)(uint8_t);
    uint8_t byte;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {Epaper_Write_Command,
       0x12,
       {"write(10,1)", "write(10,0)", "write(6,0)", "spi(0,[12])", "write(10,1)"}},
      {Epaper_Write_Data,
       0xF9,
       {"write(10,1)", "write(10,0)", "write(6,1)", "spi(0,[F9])", "write(10,1)"}},
  };
  for (const Case &c : cases) {
    freshBoard();
    c.send(c.byte);
    EXPECT_THAT(described(fakeBoard().calls), ElementsAreArray(c.calls));
  }
}

struct BusyCase {
  const char *name;
  std::function<int(int readsBefore, unsigned int nowMs)> busyLevel;
  int expectedReads;  // 0: not checked
  std::vector<std::string> console;
};

void PrintTo(const BusyCase &c, std::ostream *os) { *os << c.name; }

class BusyWait : public testing::TestWithParam<BusyCase> {};

// The board clock moves 1 ms at each read of it.
TEST_P(BusyWait, PollsUntilTheLineDropsOrTenSecondsPass) {
  FakeBoard &board = freshBoard();
  board.msPerMillisCall = 1;
  board.busyLevel = GetParam().busyLevel;
  EXPECT_THAT(consoleLinesOf(Epaper_READBUSY), ElementsAreArray(GetParam().console));
  // Nothing but busy reads and clock reads: no pause, no other line touched,
  // and the last call is the read that ended the wait or the clock read that
  // gave up.
  EXPECT_TRUE(sameStream(wireView(board.calls), {"busy"}));
  if (GetParam().expectedReads) {
    EXPECT_EQ(board.busyReads, GetParam().expectedReads);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Link, BusyWait,
    testing::Values(BusyCase{"IdleAtOnce", [](int, unsigned int) { return 0; }, 1, {}},
                    BusyCase{"ReturnsAtTheFirstLowRead",
                             [](int readsBefore, unsigned int) { return readsBefore < 3 ? 1 : 0; },
                             4,
                             {}},
                    BusyCase{"DropsJustInsideTheBound",
                             [](int, unsigned int nowMs) { return nowMs < 9990 ? 1 : 0; },
                             0,
                             {}},
                    // The wait reads the clock first at 1 ms, so the read at
                    // 10000 ms is the last one before 10 s have passed.
                    BusyCase{"StillHighWhenTenSecondsHavePassed",
                             [](int, unsigned int nowMs) { return nowMs <= 10000 ? 1 : 0; },
                             10000,
                             {"ERR:panel busy line still high after 10 s, giving up the wait\r"}},
                    BusyCase{"DropsAtTheLastReadBeforeTheBound",
                             [](int, unsigned int nowMs) { return nowMs < 10000 ? 1 : 0; },
                             10000,
                             {}},
                    BusyCase{"NeverDrops",
                             [](int, unsigned int) { return 1; },
                             0,
                             {"ERR:panel busy line still high after 10 s, giving up the wait\r"}}),
    [](const testing::TestParamInfo<BusyCase> &testCase) { return testCase.param.name; });

// The pulse is timed by the driver's spin wait alone, so only real time shows
// its length: the line stays low for 10 counts of delay_xms and then high for
// 10 more before anything else happens. Each round times 10 counts and then a
// pulse, so that both run at the same processor speed; being descheduled only
// lengthens a gap, so one round in which the pulse's halves last half of the
// 10 counts or more is enough, and a pulse of fewer counts has none.
TEST(ResetPulse, HoldsTheLineLowThenHighForTenCountsOfTheSpinWaitEach) {
  constexpr unsigned int kPulseCounts = 10;
  constexpr int kRounds = 5;
  using Clock = std::chrono::steady_clock;
  auto isResetWrite = [](const BoardCall &call, int level) {
    return call.type == BoardCall::Type::DigitalWrite && call.pin == PIN_RST && call.value == level;
  };
  double longestLow = 0;
  double longestHigh = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Clock::time_point start = Clock::now();
    delay_xms(kPulseCounts);
    const double tenCounts = static_cast<double>((Clock::now() - start).count());
    FakeBoard &board = freshBoard();
    const uint8_t oneLine[1] = {0xFF};
    EPD_Dis_Part(0, 10, oneLine, 1, 8);
    ASSERT_GE(board.calls.size(), 3u);
    ASSERT_TRUE(isResetWrite(board.calls[0], 0));
    ASSERT_TRUE(isResetWrite(board.calls[1], 1));
    const double low = static_cast<double>((board.callTimes[1] - board.callTimes[0]).count());
    const double high = static_cast<double>((board.callTimes[2] - board.callTimes[1]).count());
    longestLow = std::max(longestLow, low / tenCounts);
    longestHigh = std::max(longestHigh, high / tenCounts);
  }
  EXPECT_GE(longestLow, 0.5) << "low for at most this share of 10 counts";
  EXPECT_GE(longestHigh, 0.5) << "high, before the next call, for at most this share of 10 counts";
}

TEST(BusyWaitBound, GivesUpTenSecondsAfterItStartedEvenWhenTheClockWrapsAround) {
  for (unsigned int startMs : {0u, 0xFFFFFFFFu - 3000u}) {
    FakeBoard &board = freshBoard();
    board.nowMs = startMs;
    board.msPerMillisCall = 1;
    board.busyLevel = [](int, unsigned int) { return 1; };
    consoleLinesOf(Epaper_READBUSY);
    const unsigned int waitedMs = board.nowMs - startMs;
    EXPECT_GE(waitedMs, 10000u) << "from " << startMs;
    EXPECT_LE(waitedMs, 10002u) << "from " << startMs;
  }
}

}  // namespace
