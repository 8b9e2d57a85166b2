// What the driver keeps of a failed operation for a program that asks, and
// the console lines a program may keep off its standard output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "console_capture.h"
#include "epd_report.h"
#include "fake_board.h"

namespace {

using namespace tests;

// One row of the table below: board prepares the fake board, operation is the driver call under
// test, and fault is what the driver should hold afterwards. The name also becomes the test's
// name, so it must be unique and a valid identifier.
struct FaultCase {
  const char *name;
  std::function<void(FakeBoard &)> board;
  std::function<void()> operation;
  EPD_Fault fault;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

// Busy level for a read, given how many came before it; both ends are included. With 3 and 9,
// reads 0 to 2 are low, 3 to 9 high, and low again from 10.
int busyFor(int readsBefore, int firstHigh, int lastHigh) {
  return readsBefore >= firstHigh && readsBefore <= lastHigh ? 1 : 0;
}

class DriverFault : public testing::TestWithParam<FaultCase> {};

// The fault outlives an operation and the first one wins, so it is cleared before the operation;
// one left by an earlier test would otherwise hide this case's result.
TEST_P(DriverFault, IsKeptUntilCleared) {
  FakeBoard &board = freshBoard();
  GetParam().board(board);
  EPD_Fault_Clear();
  consoleLinesOf(GetParam().operation);
  EXPECT_EQ(EPD_Fault_Get(), GetParam().fault);
  EPD_Fault_Clear();
  EXPECT_EQ(EPD_Fault_Get(), EPD_FAULT_NONE);
}

// One frame of set bits, which are white pixels. At namespace scope, the lambda below can use it
// without a capture.
const std::vector<std::uint8_t> kWhite(EPD_FRAME_BYTES, 0xFF);

INSTANTIATE_TEST_SUITE_P(
    Driver, DriverFault,
    testing::Values(FaultCase{"ARefreshWhoseBusyRisesAndFallsIsClean",
                              [](FakeBoard &b) {
                                b.busyLevel = [](int n, unsigned) { return busyFor(n, 0, 5); };
                              },
                              EPD_Update, EPD_FAULT_NONE},
                    // The line may rise a few reads after the activation; the refresh is
                    // then waited out like any other.
                    FaultCase{"ALateRiseIsAnAnswer",
                              [](FakeBoard &b) {
                                b.busyLevel = [](int n, unsigned) { return busyFor(n, 3, 9); };
                              },
                              EPD_Update, EPD_FAULT_NONE},
                    FaultCase{"BusyNeverRisingAfterARefreshIsNoAnswer", [](FakeBoard &) {},
                              EPD_Update, EPD_FAULT_NO_ANSWER},
                    FaultCase{"SoAfterAPartialRefresh", [](FakeBoard &) {}, EPD_Part_Update,
                              EPD_FAULT_NO_ANSWER},
                    // Loading a waveform may be over before the first read.
                    FaultCase{"AWaveformLoadMayBeOverAtOnce", [](FakeBoard &) {}, EPD_HW_Init_Fast,
                              EPD_FAULT_NONE},
                    FaultCase{"BusyStillHighAtTheBoundIsStuck",
                              [](FakeBoard &b) {
                                b.busyLevel = [](int, unsigned) { return 1; };
                                // The line never falls, so only the time bound ends the wait.
                                // Steps of 1000 ms per millis() call reach it in a few calls.
                                b.msPerMillisCall = 1000;
                              },
                              [] { EPD_Display(kWhite.data()); }, EPD_FAULT_BUSY_STUCK},
                    FaultCase{"AFailedBoardSetUp", [](FakeBoard &b) { b.setupResult = -1; },
                              EPD_GPIO_Init, EPD_FAULT_BOARD_SETUP},
                    // The first fault is the cause of the others.
                    FaultCase{"TheFirstFaultIsKept", [](FakeBoard &b) { b.setupResult = -1; },
                              [] {
                                // The failed set-up is recorded first. The refresh then sees a
                                // busy line that never rises, which alone would give
                                // EPD_FAULT_NO_ANSWER, but must not replace it.
                                EPD_GPIO_Init();
                                EPD_Update();
                              },
                              EPD_FAULT_BOARD_SETUP}),
    [](const testing::TestParamInfo<FaultCase> &testCase) { return testCase.param.name; });

TEST(DriverFault, ALateRiseIsWaitedOutBeforeTheNextByte) {
  FakeBoard &board = freshBoard();
  board.busyLevel = [](int n, unsigned) { return busyFor(n, 3, 9); };
  EPD_Update();
  // Reads 0 to 9 cover the late rise and the whole high stretch; the eleventh is the first to see
  // the line low again. Fewer reads would mean the driver went on while the panel was busy.
  EXPECT_GE(board.busyReads, 11);
}

TEST(DriverFault, EachKindHasItsWordsAndWhatToDo) {
  for (const EPD_Fault fault :
       {EPD_FAULT_BOARD, EPD_FAULT_BOARD_SETUP, EPD_FAULT_BUSY_STUCK, EPD_FAULT_NO_ANSWER}) {
    SCOPED_TRACE(fault);
    // The message for no fault is the baseline: a kind that shares its words fails here.
    EXPECT_STRNE(EPD_Fault_Message(fault), EPD_Fault_Message(EPD_FAULT_NONE));
    EXPECT_STRNE(EPD_Fault_Advice(fault), "");
  }
}

TEST(DriverConsole, AQuietProgramGetsNoLinesButKeepsTheFault) {
  FakeBoard &board = freshBoard();
  board.setupResult = -1;
  EPD_Fault_Clear();
  EPD_Console_Quiet(1);
  const std::vector<std::string> quiet = consoleLinesOf(EPD_GPIO_Init);
  // Quiet is a driver-wide setting, so it is switched off before the checks and cannot silence
  // later tests.
  EPD_Console_Quiet(0);
  EXPECT_THAT(quiet, testing::IsEmpty());
  EXPECT_EQ(EPD_Fault_Get(), EPD_FAULT_BOARD_SETUP);
  // The same failure now prints both lines, which shows that the setting, not the operation, kept
  // the first run silent.
  EXPECT_THAT(consoleLinesOf(EPD_GPIO_Init),
              testing::ElementsAre("Init gpio for wiringpi\r", "wiringPi lib init failed! \r"));
}

}  // namespace
