// Partial windows on the emulated glass: a window drawn with the drawing
// library into a frame buffer shows where and how a full frame would show it,
// and nothing else on the glass changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "2in13_epd.h"
#include "epd_gui.h"
#include "epd_part_window.h"
#include "fonts.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "panel_terms.h"

namespace {

using namespace tests;
using emulator::panel;
using Frame = std::array<std::uint8_t, kFrameBytes>;

// A base picture with something in every part of the glass, so that a window
// that lands elsewhere or spills over shows.
const Frame &basePicture() {
  static const Frame frame = [] {
    Frame drawn;
    Image_Init(drawn.data(), kMemoryColumns, kLines, EPD_ROTATE_90, EPD_WHITE);
    Gui_Clear(EPD_WHITE);
    Gui_Draw_Rectangle(2, 2, 247, 119, EPD_BLACK, EPD_OUTLINE, 1);
    Gui_Draw_Line(2, 2, 247, 119, EPD_BLACK, 1, EPD_LINE_SOLID);
    Gui_Draw_Str(10, 60, "BASE PICTURE 0123", &Font16, EPD_TRANSPARENT, EPD_BLACK);
    return drawn;
  }();
  return frame;
}

// The base with new content drawn inside rect only.
Frame withDigits(const Frame &base, EPD_LandscapeRect rect, const char *digits) {
  Frame frame = base;
  Image_Init(frame.data(), kMemoryColumns, kLines, EPD_ROTATE_90, EPD_WHITE);
  Gui_ClearWindows(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, EPD_WHITE);
  Gui_Draw_Str(rect.x + 2, rect.y + 2, digits, &Font20, EPD_TRANSPARENT, EPD_BLACK);
  return frame;
}

bool white(const emulator::Frame &glass, unsigned line, unsigned column) {
  return isWhiteAt(glass.data(), static_cast<int>(line), static_cast<int>(column));
}

// The glass a fresh panel shows for frame sent whole.
emulator::Frame glassOfFullFrame(const Frame &frame) {
  panel().powerOn({});
  EPD_GPIO_Init();
  EPD_HW_Init_GUI();
  EPD_Display(frame.data());
  return glassFrame();
}

void startFromBase(const Frame &base, emulator::SecondMemoryAfterRefresh secondMemory) {
  emulator::Settings settings;
  settings.secondMemory = secondMemory;
  panel().powerOn(settings);
  EPD_GPIO_Init();
  EPD_HW_Init_GUI();
  EPD_SetRAMValue_BaseMap(base.data());
}

// Byte-aligned in landscape rows; the five-window one is not, so the helper widens it.
constexpr EPD_LandscapeRect kOneWindowRect = {30, 16, 48, 24};
constexpr EPD_LandscapeRect kFiveWindowRect = {150, 84, 40, 23};

TEST(PartWindowOnEmulator, BothOperationsShowTheirWindowsAsAFullFrameWouldAndChangeNothingElse) {
  const Frame first = withDigits(basePicture(), kOneWindowRect, "12");
  const Frame both = withDigits(first, kFiveWindowRect, "34");
  ASSERT_NE(first, basePicture());
  ASSERT_NE(both, first);
  const emulator::Frame expected = glassOfFullFrame(both);

  startFromBase(basePicture(), emulator::SecondMemoryAfterRefresh::TakesShownImage);
  EPD_Dis_Part_Rect(both.data(), kOneWindowRect);
  std::vector<std::uint8_t> data(kFrameBytes);
  EPD_PartWindow w;
  ASSERT_TRUE(EPD_Part_Window(both.data(), kFiveWindowRect, &w, data.data(), data.size()));
  EXPECT_EQ(w.x, 80u);
  EXPECT_EQ(w.pixels, 32u);
  // Four windows of the five-window form repeat the first one's place.
  EPD_Dis_Part_myself(w.x, w.y + 1, data.data(), w.x, w.y + 1, data.data(), w.x, w.y + 1,
                      data.data(), w.x, w.y + 1, data.data(), w.x, w.y + 1, data.data(), w.lines,
                      w.pixels);

  ASSERT_EQ(panel().refreshes().size(), 3u);
  EXPECT_EQ(panel().refreshes()[1].kind, emulator::RefreshKind::Partial);
  EXPECT_EQ(panel().refreshes()[2].kind, emulator::RefreshKind::Partial);
  EXPECT_TRUE(glassFrame() == expected);
  EXPECT_THAT(panel().warnings(), testing::IsEmpty());
}

// What the helper is for: after the reset pulse a window fills its lines
// upwards, so frame rows sent in their own order show mirrored left to right.
TEST(PartWindowOnEmulator, FrameRowsSentInTheirOwnOrderShowMirrored) {
  const Frame drawn = withDigits(basePicture(), kOneWindowRect, "12");
  const emulator::Frame expected = glassOfFullFrame(drawn);

  startFromBase(basePicture(), emulator::SecondMemoryAfterRefresh::TakesShownImage);
  const EPD_LandscapeRect r = kOneWindowRect;
  std::vector<std::uint8_t> rowsInFrameOrder;
  for (unsigned row = r.x; row < r.x + r.width; ++row) {
    for (unsigned b = r.y / 8; b < (r.y + r.height) / 8; ++b) {
      rowsInFrameOrder.push_back(drawn[frameOffset(row, b)]);
    }
  }
  EPD_Dis_Part(r.y, kLines - r.x - r.width, rowsInFrameOrder.data(), r.width, r.height);

  const emulator::Frame &glass = glassFrame();
  for (unsigned column = r.x; column < r.x + r.width; ++column) {
    const unsigned mirroredColumn = 2 * r.x + r.width - 1 - column;
    for (unsigned row = r.y; row < r.y + r.height; ++row) {
      ASSERT_EQ(white(glass, kLastLine - column, row),
                white(expected, kLastLine - mirroredColumn, row))
          << "landscape (" << column << ", " << row << ")";
    }
  }
}

struct StaleCase {
  const char *name;
  emulator::SecondMemoryAfterRefresh secondMemory;
  void (*send)(const std::uint8_t *, EPD_LandscapeRect);
  bool leavesStalePixels;
};

void PrintTo(const StaleCase &c, std::ostream *os) { *os << c.name; }

class SecondUpdate : public testing::TestWithParam<StaleCase> {};

// "18" then "70" in the same window. A panel that keeps the second memory as
// it was compares the second update against the base, so pixels that the
// first update changed and the second leaves as in the base are not driven
// back: they keep the first update's ink.
TEST_P(SecondUpdate, OfTheSameWindowShowsWhatThePanelKeepsInItsSecondMemory) {
  const Frame firstFrame = withDigits(basePicture(), kOneWindowRect, "18");
  const Frame secondFrame = withDigits(basePicture(), kOneWindowRect, "70");
  const emulator::Frame base = glassOfFullFrame(basePicture());
  const emulator::Frame first = glassOfFullFrame(firstFrame);
  const emulator::Frame second = glassOfFullFrame(secondFrame);
  emulator::Frame stale;
  for (std::size_t i = 0; i < stale.size(); ++i) {
    const std::uint8_t driven = second[i] ^ base[i];
    stale[i] = static_cast<std::uint8_t>((first[i] & ~driven) | (second[i] & driven));
  }
  ASSERT_NE(stale, second) << "the fixture must leave stale pixels on such a panel";

  startFromBase(basePicture(), GetParam().secondMemory);
  GetParam().send(firstFrame.data(), kOneWindowRect);
  GetParam().send(secondFrame.data(), kOneWindowRect);
  EXPECT_TRUE(glassFrame() == (GetParam().leavesStalePixels ? stale : second));
}

INSTANTIATE_TEST_SUITE_P(
    Driver, SecondUpdate,
    testing::Values(
        StaleCase{"PanelKeepsTheShownImage", emulator::SecondMemoryAfterRefresh::TakesShownImage,
                  EPD_Dis_Part_Rect, false},
        StaleCase{"PanelLeavesTheSecondMemory", emulator::SecondMemoryAfterRefresh::Untouched,
                  EPD_Dis_Part_Rect, true},
        StaleCase{"HelperWritesTheSecondMemoryToo", emulator::SecondMemoryAfterRefresh::Untouched,
                  EPD_Dis_Part_Rect_Both, false},
        StaleCase{"PanelSwapsItsMemories", emulator::SecondMemoryAfterRefresh::Swapped,
                  EPD_Dis_Part_Rect, false},
        StaleCase{"HelperOnAPanelThatSwaps", emulator::SecondMemoryAfterRefresh::Swapped,
                  EPD_Dis_Part_Rect_Both, false},
        StaleCase{"HelperOnAPanelWithPingPongOff",
                  emulator::SecondMemoryAfterRefresh::PingPongOption, EPD_Dis_Part_Rect_Both,
                  false}),
    [](const testing::TestParamInfo<StaleCase> &testCase) { return testCase.param.name; });

}  // namespace
