// The window helper's arithmetic and what its send operations put on the wire.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "2in13_epd.h"
#include "console_capture.h"
#include "epd_part_window.h"
#include "fake_board.h"
#include "panel_terms.h"
#include "patterns.h"
#include "wire_view.h"

namespace {

using namespace tests;
using testing::ElementsAre;
using testing::IsEmpty;

// One source frame for the whole suite. In the send test below its bytes can be read as positions:
// 0xB1 is landscape row 11, byte 1.
const std::vector<std::uint8_t> kFrame = countingFrame();

struct RectCase {
  const char *name;
  EPD_LandscapeRect rect;
  // Bytes the helper is told it may fill. The real buffer holds kFrameBytes, so a smaller number
  // here tests the check and not an overrun.
  std::size_t capacity;
  std::optional<EPD_PartWindow> window;  // none: refused
};

void PrintTo(const RectCase &c, std::ostream *os) { *os << c.name; }

class PartWindow : public testing::TestWithParam<RectCase> {};

TEST_P(PartWindow, TurnsALandscapeRectangleIntoMemoryTerms) {
  const RectCase &c = GetParam();
  std::array<std::uint8_t, kFrameBytes> data{};
  EPD_PartWindow window{};
  const bool made = EPD_Part_Window(kFrame.data(), c.rect, &window, data.data(), c.capacity);
  ASSERT_EQ(made, c.window.has_value());
  // A refused rectangle has no expected window, and reading through the empty optional below would
  // be undefined.
  if (!made) return;
  EXPECT_EQ(window.x, c.window->x);
  EXPECT_EQ(window.y, c.window->y);
  EXPECT_EQ(window.lines, c.window->lines);
  EXPECT_EQ(window.pixels, c.window->pixels);
}

// Landscape x runs against the memory lines: x 10 with width 2 gives y = 250 - 10 - 2 = 238.
// Landscape y becomes x, widened to whole bytes: rows 3 and 4 become pixels 0 to 7. Several
// capacities fit exactly, such as 2 lines of 2 bytes = 4.
INSTANTIATE_TEST_SUITE_P(
    Helper, PartWindow,
    testing::Values(
        // Landscape columns 10 and 11 are memory lines 239 and 238.
        RectCase{"ByteAligned", {10, 8, 2, 16}, 4, EPD_PartWindow{8, 238, 2, 16}},
        RectCase{"WidenedToWholeBytes", {0, 3, 1, 2}, 1, EPD_PartWindow{0, 249, 1, 8}},
        RectCase{
            "CutAtTheRightAndBottomEdges", {240, 120, 20, 20}, 10, EPD_PartWindow{120, 0, 10, 8}},
        RectCase{"WholeFrame",
                 {0, 0, kLandscapeWidth, kLandscapeHeight},
                 kFrameBytes,
                 EPD_PartWindow{0, 0, kLines, kMemoryColumns}},
        RectCase{"TooLittleRoom",
                 {0, 0, kLandscapeWidth, kLandscapeHeight},
                 kFrameBytes - 1,
                 std::nullopt},
        RectCase{"RightOfTheFrame", {kLandscapeWidth, 0, 5, 8}, kFrameBytes, std::nullopt},
        RectCase{"BelowTheFrame", {0, kLandscapeHeight, 5, 8}, kFrameBytes, std::nullopt},
        RectCase{"NoWidth", {5, 0, 0, 8}, kFrameBytes, std::nullopt}),
    [](const testing::TestParamInfo<RectCase> &testCase) { return testCase.param.name; });

// Rows 11 and 10, bytes 1 and 2: the rightmost column first, as the window
// fills its lines upwards; then, after the refresh, the same into 0x26.
TEST(PartWindowSend, WritesTheWindowIntoBothMemoriesAgainAfterItsRefresh) {
  freshBoard();
  EXPECT_THAT(consoleLinesOf([] {
                EPD_Dis_Part_Rect_Both(kFrame.data(), {10, 8, 2, 16});
              }),
              IsEmpty());
  // Window and counters are set again before each memory write. One reset and one refresh serve
  // all three writes.
  EXPECT_TRUE(sameStream(
      wireView(fakeBoard().calls),
      golden("reset C3C D80 "
             "C44 D01 D02 C45 DEE D00 DEF D00 C4E D01 C4F DEE D00 C24 DB1 DB2 DA1 DA2 "
             "C22 DFF C20 busy "
             "C44 D01 D02 C45 DEE D00 DEF D00 C4E D01 C4F DEE D00 C24 DB1 DB2 DA1 DA2 "
             "C44 D01 D02 C45 DEE D00 DEF D00 C4E D01 C4F DEE D00 C26 DB1 DB2 DA1 DA2")));
}

// Landscape y 200 lies below the frame. The refusal comes before the reset pulse, so the wire
// stays empty.
TEST(PartWindowSend, ARectangleOffTheFrameSendsNothingAndSaysSo) {
  freshBoard();
  EXPECT_THAT(consoleLinesOf([] {
                EPD_Dis_Part_Rect(kFrame.data(), {0, 200, 8, 8});
              }),
              ElementsAre("ERR:partial window not sent, rectangle not on the frame!\r"));
  EXPECT_THAT(wireView(fakeBoard().calls), IsEmpty());
}

}  // namespace
