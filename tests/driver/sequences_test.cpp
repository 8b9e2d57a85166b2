// Every controller sequence and frame write, byte for byte, as the panel receives it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "2in13_epd.h"
#include "fake_board.h"
#include "golden_sequences.h"
#include "wire_view.h"

namespace {

// Every byte differs from its neighbours and rows differ from each other, so a
// byte sent out of place or twice shows.
std::array<std::uint8_t, 4000> patternFrame() {
  std::array<std::uint8_t, 4000> frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) {
    frame[i] = static_cast<std::uint8_t>(i * 7 + i / 16);
  }
  return frame;
}

const std::array<std::uint8_t, 4000> kFrame = patternFrame();

struct SequenceCase {
  const char *name;
  void (*run)();
  const char *golden;  // "frame" is kFrame's 4000 bytes
};

void PrintTo(const SequenceCase &c, std::ostream *os) { *os << c.name; }

class Sequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, SendsExactlyTheGoldenStream) {
  fake::freshBoard();
  GetParam().run();
  EXPECT_TRUE(fake::sameStream(fake::wireView(fake::board().calls),
                               fake::golden(GetParam().golden, kFrame.data(), kFrame.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Driver, Sequence,
    testing::Values(
        SequenceCase{"FullInit", EPD_HW_Init, golden::kFullInit},
        SequenceCase{"GuiInit", EPD_HW_Init_GUI, golden::kGuiInit},
        SequenceCase{"FastInit", EPD_HW_Init_Fast, golden::kFastInit},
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
        SequenceCase{"WhiteScreenWhite", EPD_WhiteScreen_White, golden::kWhiteFrame},
        SequenceCase{"DeepSleepNeverReadsBusy", EPD_DeepSleep, golden::kDeepSleep}),
    [](const testing::TestParamInfo<SequenceCase> &testCase) { return testCase.param.name; });

// A golden stream only shows that busy was read; this shows that each wait
// holds the sequence until the panel is idle again.
TEST(Sequence, NoByteIsSentWhileThePanelIsBusy) {
  fake::Board &board = fake::freshBoard();
  // Busy for the two reads after each idle one: every wait sees it high first.
  board.busyLevel = [](int readsBefore, unsigned int) { return readsBefore % 3 != 2; };
  EPD_HW_Init();
  bool busy = false;
  for (const fake::BoardCall &call : board.calls) {
    if (call.type == fake::BoardCall::Type::DigitalRead) busy = call.value == 1;
    if (call.type == fake::BoardCall::Type::SpiTransfer) {
      EXPECT_FALSE(busy) << "byte " << fake::describe(call) << " sent while busy";
    }
  }
  EXPECT_EQ(board.busyReads, 9);  // three waits, three reads each
}

}  // namespace
