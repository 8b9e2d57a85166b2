// Where written bytes land: entry modes, windows, counters and the edges of
// the memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_driving.h"
#include "panel_emulator.h"
#include "patterns.h"

namespace {

using namespace tests;
using emulator::panel;
using emulator::Ram;

// The column counts bytes of eight pixels, not pixels. frameOffset takes the line first, the
// reverse of this function's own order.
std::uint8_t shownAt(int column, int line) {
  return panel().memory(Ram::Shown)[frameOffset(line, column)];
}

struct Landing {
  int column;
  int line;
  std::uint8_t value;
};

// In the mode, bit 0 makes X increase, bit 1 makes Y increase and bit 2 moves Y before X. A start
// above its end is therefore intended wherever that axis decreases.
struct EntryCase {
  std::uint8_t mode;
  std::uint8_t xStart, xEnd, yStart, yEnd;  // the window runs the mode's way
  Landing landed[4];                        // where 01, 02, 03, 04 end up, in that order
};

class EntryMode : public ::testing::TestWithParam<EntryCase> {};

// A 2 x 2 byte window at columns 2-3, lines 5-6. With X decreasing a byte's
// pixels run right to left, so 01 02 03 04 are stored as 80 40 C0 20.
TEST_P(EntryMode, FillsTheWindowInItsOrderAndWrapsToTheStart) {
  const EntryCase c = GetParam();
  powerOnAndSetUp();
  waitWhileBusy();
  command(0x11, {c.mode});
  command(0x44, {c.xStart, c.xEnd});
  command(0x45, {c.yStart, 0x00, c.yEnd, 0x00});
  // The counters are set apart from the window, so both must be placed on its start before the
  // write; otherwise the first byte would land elsewhere.
  command(0x4E, {c.xStart});
  command(0x4F, {c.yStart, 0x00});

  command(0x24, {0x01, 0x02, 0x03, 0x04});

  for (const Landing &l : c.landed) {
    EXPECT_EQ(shownAt(l.column, l.line), l.value) << "column " << l.column << " line " << l.line;
  }
  // Four bytes fill the 2 x 2 window exactly, so both counters must be back where they began.
  EXPECT_EQ(panel().registers().xCounter, c.xStart);
  EXPECT_EQ(panel().registers().yCounter, c.yStart);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Addressing, EntryMode,
    ::testing::Values(
        EntryCase{0x00, 3, 2, 6, 5, {{3, 6, 0x80}, {2, 6, 0x40}, {3, 5, 0xC0}, {2, 5, 0x20}}},
        EntryCase{0x01, 2, 3, 6, 5, {{2, 6, 0x01}, {3, 6, 0x02}, {2, 5, 0x03}, {3, 5, 0x04}}},
        EntryCase{0x02, 3, 2, 5, 6, {{3, 5, 0x80}, {2, 5, 0x40}, {3, 6, 0xC0}, {2, 6, 0x20}}},
        EntryCase{0x03, 2, 3, 5, 6, {{2, 5, 0x01}, {3, 5, 0x02}, {2, 6, 0x03}, {3, 6, 0x04}}},
        EntryCase{0x04, 3, 2, 6, 5, {{3, 6, 0x80}, {3, 5, 0x40}, {2, 6, 0xC0}, {2, 5, 0x20}}},
        EntryCase{0x05, 2, 3, 6, 5, {{2, 6, 0x01}, {2, 5, 0x02}, {3, 6, 0x03}, {3, 5, 0x04}}},
        EntryCase{0x06, 3, 2, 5, 6, {{3, 5, 0x80}, {3, 6, 0x40}, {2, 5, 0xC0}, {2, 6, 0x20}}},
        EntryCase{0x07, 2, 3, 5, 6, {{2, 5, 0x01}, {2, 6, 0x02}, {3, 5, 0x03}, {3, 6, 0x04}}}));

class Addressing : public ::testing::Test {
 protected:
  void SetUp() override {
    powerOnAndSetUp();
    waitWhileBusy();
  }
  // Matches any part of a warning's text, so a repeat count or a command prefix doesn't matter.
  static bool warned(const std::string &part) {
    for (const emulator::Warning &w : panel().warnings()) {
      if (w.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(Addressing, AWholeFrameFromLine249WrapsBackToItsFirstLine) {
  addressFrameFromLine249();
  std::vector<std::uint8_t> bytes = filledFrame(0xFF);
  bytes.push_back(0xA1);  // one frame and two bytes more
  bytes.push_back(0xA2);

  command(0x24);
  dataBytes(bytes);

  EXPECT_EQ(shownAt(0, kLastLine), 0xA1);
  EXPECT_EQ(shownAt(1, kLastLine), 0xA2);
  EXPECT_EQ(shownAt(2, kLastLine), 0xFF);
  EXPECT_EQ(shownAt(0, 0), 0xFF);
  EXPECT_EQ(panel().registers().xCounter, 2);
  EXPECT_EQ(panel().registers().yCounter, kLastLine);
}

TEST_F(Addressing, WritesBeyondTheMemoryAreDroppedWithOneWarning) {
  command(0x44, {20, 23});  // the memory has bytes 0 to 21
  command(0x45, {0x00, 0x00, 0x00, 0x00});
  command(0x4E, {20});
  command(0x4F, {0x00, 0x00});

  // The window is one line of columns 20 to 23: 11 and 22 are stored, 33 and 44 fall on columns 22
  // and 23 and are dropped, and 55 wraps to column 20, leaving the counter at 21.
  command(0x24, {0x11, 0x22, 0x33, 0x44, 0x55});

  ASSERT_EQ(panel().warnings().size(), 1u);
  EXPECT_NE(panel().warnings()[0].text.find("dropped"), std::string::npos);
  EXPECT_NE(panel().warnings()[0].text.find("(2 times)"), std::string::npos);
  EXPECT_EQ(panel().registers().xCounter, 21) << "the fifth byte went to the window start";
}

TEST_F(Addressing, CountersAndLinesKeepTheirRegisterWidths) {
  command(0x4E, {0xFF});
  command(0x4F, {0xFF, 0xFF});
  // Lines come low byte first and keep nine bits: 2C 01 is 0x12C, or 300, while 35 03 is 0x335 and
  // loses its top bit to become 0x135.
  command(0x45, {0x2C, 0x01, 0x35, 0x03});

  EXPECT_EQ(panel().registers().xCounter, 0x3F);
  EXPECT_EQ(panel().registers().yCounter, 0x1FF);
  EXPECT_EQ(panel().registers().yStart, 300);
  EXPECT_EQ(panel().registers().yEnd, 0x135);
}

TEST_F(Addressing, AWindowAgainstTheEntryModeOrACounterOutsideItIsReported) {
  command(0x11, {0x01});  // Y decreases
  command(0x45, {0x00, 0x00, 0xF9, 0x00});
  command(0x24, {0xFF});
  EXPECT_TRUE(warned("Y decreases but the Y window runs from low to high"));

  // A Y counter past its window, then an X counter past its own.
  command(0x11, {0x03});
  command(0x45, {0x0A, 0x00, 0x14, 0x00});
  command(0x4F, {0x1E, 0x00});
  command(0x24, {0xFF});
  EXPECT_TRUE(warned("outside the window"));

  // Y goes back inside its window of 10 to 20, so that the third write is wrong in X alone:
  // counter 9 against columns 2 to 5.
  command(0x4F, {0x0A, 0x00});
  command(0x44, {0x02, 0x05});
  command(0x4E, {0x09});
  command(0x26, {0xFF});
  // Each of the three writes must have added exactly one warning, and the last one's text names
  // the command that was writing.
  ASSERT_EQ(panel().warnings().size(), 3u);
  EXPECT_EQ(panel().warnings()[2].text, "0x26: the address counter lies outside the window");
}

}  // namespace
