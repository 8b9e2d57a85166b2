// Every controller sequence and frame write, byte for byte, as the panel receives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "2in13_epd.h"
#include "fake_board.h"
#include "golden_sequences.h"
#include "patterns.h"
#include "wire_view.h"

namespace {

using namespace tests;

const std::vector<std::uint8_t> kFrame = patternFrame();

struct SequenceCase {
  const char *name;
  void (*run)();
  const char *golden;  // "frame" is kFrame's bytes
};

void PrintTo(const SequenceCase &c, std::ostream *os) { *os << c.name; }

class Sequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, SendsExactlyTheGoldenStream) {
  freshBoard();
  GetParam().run();
  EXPECT_TRUE(sameStream(wireView(fakeBoard().calls),
                         golden(GetParam().golden, kFrame.data(), kFrame.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Driver, Sequence,
    testing::Values(
        SequenceCase{"FullInit", EPD_HW_Init, kFullInitGolden},
        SequenceCase{"GuiInit", EPD_HW_Init_GUI, kGuiInitGolden},
        SequenceCase{"FastInit", EPD_HW_Init_Fast, kFastInitGolden},
        SequenceCase{"Update", EPD_Update, "C22 DF7 C20 busy"},
        SequenceCase{"UpdateFast", EPD_Update_Fast, "C22 DC7 C20 busy"},
        SequenceCase{"PartUpdate", EPD_Part_Update, "C22 DFF C20 busy"},
        SequenceCase{"Display", [] { EPD_Display(kFrame.data()); }, "C24 frame C22 DF7 C20 busy"},
        SequenceCase{"WhiteScreenAll", [] { EPD_WhiteScreen_ALL(kFrame.data()); },
                     "C24 frame C22 DF7 C20 busy"},
        SequenceCase{"WhiteScreenAllFast", [] { EPD_WhiteScreen_ALL_Fast(kFrame.data()); },
                     "C24 frame C22 DC7 C20 busy"},
        SequenceCase{"BaseMapFillsBothMemoriesAndRefreshesOnce",
                     [] { EPD_SetRAMValue_BaseMap(kFrame.data()); },
                     "C24 frame C26 frame C22 DF7 C20 busy"},
        SequenceCase{"WriteBaseMapWakesAddressesAndFillsTheSecondMemoryOnly",
                     [] { EPD_Write_BaseMap(kFrame.data()); }, kWriteBaseMapGolden},
        SequenceCase{"WhiteScreenWhite", EPD_WhiteScreen_White, kWhiteFrameGolden},
        SequenceCase{"DeepSleepNeverReadsBusy", EPD_DeepSleep, kDeepSleepGolden}),
    [](const testing::TestParamInfo<SequenceCase> &testCase) { return testCase.param.name; });

// A golden stream only shows that busy was read; this shows that each wait
// holds the sequence until the panel is idle again.
TEST(Sequence, NoByteIsSentWhileThePanelIsBusy) {
  FakeBoard &board = freshBoard();
  // Busy for the two reads after each idle one: every wait sees it high first.
  board.busyLevel = [](int readsBefore, unsigned int) { return readsBefore % 3 != 2; };
  EPD_HW_Init();
  bool busy = false;
  for (const BoardCall &call : board.calls) {
    if (call.type == BoardCall::Type::DigitalRead) busy = call.value == 1;
    if (call.type == BoardCall::Type::SpiTransfer) {
      EXPECT_FALSE(busy) << "byte " << describe(call) << " sent while busy";
    }
  }
  EXPECT_EQ(board.busyReads, 9);  // three waits, three reads each
}

}  // namespace
