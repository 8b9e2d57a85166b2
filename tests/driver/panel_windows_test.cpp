// Partial windows and landscape rectangles on each row of the panel table:
// the bytes that address them, written out from each panel's memory, and the
// windows each row refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "console_capture.h"
#include "epd_panel.h"
#include "fake_board.h"
#include "patterns.h"
#include "wire_view.h"

namespace {

using namespace tests;
using testing::ElementsAre;
using testing::IsEmpty;

std::string testName(std::string name) {
  for (char &ch : name) ch = ch == '.' || ch == ' ' ? '_' : ch;
  return name;
}

struct WindowCase {
  const char *name;
  const char *row;
  unsigned x, y, lines, pixels;
  const char *addressing;  // 0x44, 0x45, 0x4E, 0x4F as the controller must get them
};

void PrintTo(const WindowCase &c, std::ostream *os) { *os << c.name; }

class PanelWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(PanelWindow, IsAddressedInTheRowsMemoryAndRefreshedOnce) {
  const WindowCase &c = GetParam();
  const EPD_PanelRow *panel = EPD_Panel_Find(c.row);
  const std::vector<std::uint8_t> data = windowData(c.lines * c.pixels / 8, 0x31);
  const Tokens window = concat(
      {golden(std::string(c.addressing) + " C24"), golden("frame", data.data(), data.size())});
  const Tokens again = concat(
      {golden(std::string(c.addressing) + " C26"), golden("frame", data.data(), data.size())});
  const Tokens shown = concat({golden("reset C3C D80"), window, golden("C22 DFF C20 busy")});

  freshBoard();
  EXPECT_THAT(
      consoleLinesOf([&] { EPD_Panel_Part(panel, c.x, c.y, data.data(), c.lines, c.pixels); }),
      IsEmpty());
  EXPECT_TRUE(sameStream(wireView(fakeBoard().calls), shown));

  freshBoard();
  EXPECT_THAT(
      consoleLinesOf([&] { EPD_Panel_Part_Both(panel, c.x, c.y, data.data(), c.lines, c.pixels); }),
      IsEmpty());
  EXPECT_TRUE(sameStream(wireView(fakeBoard().calls), concat({shown, window, again})));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PanelWindow,
    testing::Values(
        // Line 295 is 0x127, the last of the memory and of the 2.9's glass.
        WindowCase{"LastByteOfTheFrameOnTheLastLine", "2.9", 120, 295, 1, 8,
                   "C44 D0F D0F C45 D27 D01 D27 D01 C4E D0F C4F D27 D01"},
        // All 22 bytes of a memory line: the 6 past the frame exist.
        WindowCase{"AWholeMemoryLine", "2.9", 0, 0, 1, 176,
                   "C44 D00 D15 C45 D00 D00 D00 D00 C4E D00 C4F D00 D00"},
        WindowCase{"LastByteOfTheLastLines", "1.54", 192, 190, 10, 8,
                   "C44 D18 D18 C45 DBE D00 DC7 D00 C4E D18 C4F DBE D00"},
        WindowCase{"FiftyBytesWideFromLine256", "4.2", 0, 256, 44, 400,
                   "C44 D00 D31 C45 D00 D01 D2B D01 C4E D00 C4F D00 D01"},
        // The fixed calls' promise: past the memory, inside the address registers.
        WindowCase{"PastItsMemoryAsTheFixedCallsSend", "2.13", 0, 300, 10, 8,
                   "C44 D00 D00 C45 D2C D01 D35 D01 C4E D00 C4F D2C D01"}),
    [](const testing::TestParamInfo<WindowCase> &testCase) {
      return testName(testCase.param.row) + "_" + testCase.param.name;
    });

struct RefusedCase {
  const char *name;
  const char *row;
  unsigned x, y, lines, pixels;
  const char *consoleLine;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class PanelWindowRefused : public testing::TestWithParam<RefusedCase> {};

// A window the row's controller has no memory or no address for sends nothing,
// not even the reset pulse, in either form.
TEST_P(PanelWindowRefused, SendsNothingAndSaysWhyInOneLine) {
  const RefusedCase &c = GetParam();
  const EPD_PanelRow *panel = EPD_Panel_Find(c.row);
  const std::vector<std::uint8_t> data = windowData(64, 0x31);
  for (auto send : {EPD_Panel_Part, EPD_Panel_Part_Both}) {
    freshBoard();
    EXPECT_THAT(consoleLinesOf([&] { send(panel, c.x, c.y, data.data(), c.lines, c.pixels); }),
                ElementsAre(c.consoleLine));
    EXPECT_THAT(wireView(fakeBoard().calls), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PanelWindowRefused,
    testing::Values(
        RefusedCase{"PastTheLastLine", "2.9", 0, 296, 1, 8,
                    "ERR:partial window not sent, beyond the controller's memory of 22 bytes by "
                    "296 lines!\r"},
        RefusedCase{"PastTheLastByte", "2.9", 168, 0, 1, 16,
                    "ERR:partial window not sent, beyond the controller's memory of 22 bytes by "
                    "296 lines!\r"},
        RefusedCase{"PastTheLastLine", "1.54", 0, 199, 2, 8,
                    "ERR:partial window not sent, beyond the controller's memory of 25 bytes by "
                    "200 lines!\r"},
        RefusedCase{"PastTheLastByte", "1.54", 200, 0, 1, 8,
                    "ERR:partial window not sent, beyond the controller's memory of 25 bytes by "
                    "200 lines!\r"},
        RefusedCase{"PastTheLastLine", "4.2", 0, 300, 1, 8,
                    "ERR:partial window not sent, beyond the controller's memory of 50 bytes by "
                    "300 lines!\r"},
        RefusedCase{"PastTheLastByte", "4.2", 400, 0, 1, 8,
                    "ERR:partial window not sent, beyond the controller's memory of 50 bytes by "
                    "300 lines!\r"},
        // The same rules as the fixed calls on every row.
        RefusedCase{"PixelsInPartOfAByte", "4.2", 0, 10, 4, 12,
                    "ERR:partial window not sent, pixels not a multiple of 8!\r"},
        RefusedCase{"NoLines", "1.54", 0, 10, 0, 8,
                    "ERR:partial window not sent, no lines or no pixels!\r"},
        RefusedCase{"PastTheAddressRegisters", "2.13", 512, 0, 1, 8,
                    "ERR:partial window not sent, beyond the controller's 64 bytes or 512 "
                    "lines!\r"},
        // Its partial refresh needs a waveform from the host.
        RefusedCase{"AnyWindow", "2.66", 0, 0, 1, 8,
                    "ERR:partial window not sent, no partial refresh known for this panel!\r"}),
    [](const testing::TestParamInfo<RefusedCase> &testCase) {
      return testName(testCase.param.row) + "_" + testCase.param.name;
    });

// A 2.9-inch panel whose glass starts at the memory's second byte, as the
// other maker's are driven without 0x21: its windows move with it, and its
// memory ends one byte sooner.
TEST(CallerRowWindow, MovesWithTheGlassAndEndsWithTheMemory) {
  EPD_PanelRow otherMaker = *EPD_Panel_Find("2.9");
  otherMaker.firstSourceByte = 1;
  const std::vector<std::uint8_t> data = windowData(3, 0x31);
  freshBoard();
  EPD_Panel_Part(&otherMaker, 8, 5, data.data(), 3, 8);
  EXPECT_TRUE(sameStream(wireView(fakeBoard().calls),
                         golden("reset C3C D80 C44 D02 D02 C45 D05 D00 D07 D00 C4E D02 C4F D05 D00 "
                                "C24 D31 D36 D3B C22 DFF C20 busy")));
  freshBoard();
  EXPECT_THAT(consoleLinesOf([&] { EPD_Panel_Part(&otherMaker, 168, 5, data.data(), 3, 8); }),
              ElementsAre("ERR:partial window not sent, beyond the controller's memory of 22 bytes "
                          "by 296 lines!\r"));
  EXPECT_THAT(wireView(fakeBoard().calls), IsEmpty());
}

// Five windows on the 200x200 memory under one reset pulse and one refresh,
// each from the line before its y to y + lines - 1; one at y 0 and one past
// the last line are left out, each with its line, and the others still sent.
TEST(PanelFiveWindows, OpenTheLineBeforeTheirYInTheRowsMemory) {
  const std::vector<std::uint8_t> a = windowData(10, 0xA0), b = windowData(10, 0xB0),
                                  c = windowData(10, 0xC0), d = windowData(10, 0xD0),
                                  e = windowData(10, 0xE0);
  freshBoard();
  EXPECT_THAT(consoleLinesOf([&] {
                EPD_Panel_Part_myself(EPD_Panel_Find("1.54"), 0, 1, a.data(), 192, 190, b.data(), 8,
                                      100, c.data(), 0, 0, d.data(), 0, 200, e.data(), 10, 8);
              }),
              ElementsAre("ERR:partial window D not sent, y below 1!\r",
                          "ERR:partial window E not sent, beyond the controller's memory of 25 "
                          "bytes by 200 lines!\r"));
  EXPECT_TRUE(sameStream(
      wireView(fakeBoard().calls),
      concat({golden("reset C3C D80 C44 D00 D00 C45 D00 D00 D0A D00 C4E D00 C4F D00 D00 C24"),
              golden("frame", a.data(), a.size()),
              // Lines 189 to 199, the last of the memory, in its last byte.
              golden("C44 D18 D18 C45 DBD D00 DC7 D00 C4E D18 C4F DBD D00 C24"),
              golden("frame", b.data(), b.size()),
              golden("C44 D01 D01 C45 D63 D00 D6D D00 C4E D01 C4F D63 D00 C24"),
              golden("frame", c.data(), c.size()), golden("C22 DFF C20 busy")})));
}

// On the "2.13" row the five-window calls are the fixed ones, byte for byte.
TEST(PanelFiveWindows, OnTheFixedRowAreTheFixedCalls) {
  const std::vector<std::uint8_t> w = windowData(32 * 64 / 8, 0x31);
  const std::uint8_t *p = w.data();
  const EPD_PanelRow *fixed = EPD_Panel_Find("2.13");
  const auto streamOf = [](const std::function<void()> &send) {
    freshBoard();
    consoleLinesOf(send);
    return wireView(fakeBoard().calls);
  };
  EXPECT_EQ(streamOf([&] {
              EPD_Panel_Part_myself(fixed, 64, 100, p, 67, 1, p, 0, 256, p, 0, 300, p, 120, 218, p,
                                    32, 64);
            }),
            streamOf([&] {
              EPD_Dis_Part_myself(64, 100, p, 67, 1, p, 0, 256, p, 0, 300, p, 120, 218, p, 32, 64);
            }));
  EXPECT_EQ(streamOf([&] {
              EPD_Panel_Part_myself_Both(fixed, 32, 41, p, 32, 73, p, 32, 105, p, 32, 137, p, 32,
                                         169, p, 32, 64);
            }),
            streamOf([&] {
              EPD_Dis_Part_myself_Both(32, 41, p, 32, 73, p, 32, 105, p, 32, 137, p, 32, 169, p, 32,
                                       64);
            }));
}

struct RectCase {
  const char *name;
  const char *row;
  EPD_LandscapeRect rect;
  bool both;
  const char *golden;       // what the panel receives; "" for nothing
  const char *consoleLine;  // "" for none
};

void PrintTo(const RectCase &c, std::ostream *os) { *os << c.name; }

class PanelRect : public testing::TestWithParam<RectCase> {};

// Landscape column c is the row's memory line (its lines - 1 - c), and a
// landscape row a bit across it; the frame's byte i reads i's low byte.
TEST_P(PanelRect, LandsOnTheRowsLinesOrIsNotSent) {
  const RectCase &c = GetParam();
  const EPD_PanelRow *panel = EPD_Panel_Find(c.row);
  const std::vector<std::uint8_t> frame = countingFrame(EPD_Panel_FrameBytes(panel));
  freshBoard();
  const std::vector<std::string> lines = consoleLinesOf([&] {
    (c.both ? EPD_Panel_Part_Rect_Both : EPD_Panel_Part_Rect)(panel, frame.data(), c.rect);
  });
  if (*c.consoleLine) {
    EXPECT_THAT(lines, ElementsAre(c.consoleLine));
  } else {
    EXPECT_THAT(lines, IsEmpty());
  }
  EXPECT_TRUE(sameStream(wireView(fakeBoard().calls), golden(c.golden)));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PanelRect,
    testing::Values(
        // Columns 190 to 199 of 200 are lines 9 to 0; byte 24 of frame rows 199 down to 190.
        RectCase{"TheCornerOfItsFrame",
                 "1.54",
                 {190, 192, 10, 8},
                 false,
                 "reset C3C D80 C44 D18 D18 C45 D00 D00 D09 D00 C4E D18 C4F D00 D00 "
                 "C24 D87 D6E D55 D3C D23 D0A DF1 DD8 DBF DA6 C22 DFF C20 busy",
                 ""},
        // The 2.9's frame is 128 pixels across.
        RectCase{"BelowItsFrame",
                 "2.9",
                 {190, 192, 10, 8},
                 false,
                 "",
                 "ERR:partial window not sent, rectangle not on the frame!\r"},
        // Columns 250 to 257 of 296 are lines 45 to 38; byte 0 of frame rows 257 down to 250.
        RectCase{"PastTheSmallerPanelsFrame",
                 "2.9",
                 {250, 0, 8, 8},
                 true,
                 "reset C3C D80 C44 D00 D00 C45 D26 D00 D2D D00 C4E D00 C4F D26 D00 "
                 "C24 D10 D00 DF0 DE0 DD0 DC0 DB0 DA0 C22 DFF C20 busy "
                 "C44 D00 D00 C45 D26 D00 D2D D00 C4E D00 C4F D26 D00 "
                 "C24 D10 D00 DF0 DE0 DD0 DC0 DB0 DA0 "
                 "C44 D00 D00 C45 D26 D00 D2D D00 C4E D00 C4F D26 D00 "
                 "C26 D10 D00 DF0 DE0 DD0 DC0 DB0 DA0",
                 ""},
        RectCase{"RightOfItsFrame",
                 "2.13",
                 {250, 0, 8, 8},
                 false,
                 "",
                 "ERR:partial window not sent, rectangle not on the frame!\r"},
        RectCase{"OnAPanelWithoutPartialRefresh",
                 "2.66",
                 {0, 0, 8, 8},
                 false,
                 "",
                 "ERR:partial window not sent, no partial refresh known for this panel!\r"}),
    [](const testing::TestParamInfo<RectCase> &testCase) {
      return testName(testCase.param.row) + "_" + testCase.param.name;
    });

// The 4.2's frame turned a quarter is 300 landscape columns by 400 rows.
TEST(PanelPartWindow, TurnsALandscapeRectangleIntoTheRowsMemoryTerms) {
  const EPD_PanelRow *panel = EPD_Panel_Find("4.2");
  const std::vector<std::uint8_t> frame = countingFrame(15000);
  std::vector<std::uint8_t> data(15000);
  EPD_PartWindow window{};
  ASSERT_TRUE(EPD_Panel_Part_Window(panel, frame.data(), {0, 0, 300, 400}, &window, data.data(),
                                    data.size()));
  EXPECT_EQ(window.x, 0u);
  EXPECT_EQ(window.y, 0u);
  EXPECT_EQ(window.lines, 300u);
  EXPECT_EQ(window.pixels, 400u);
  // Its first line is the last frame row.
  EXPECT_EQ(data[0], frame[299 * 50]);
  EXPECT_FALSE(EPD_Panel_Part_Window(panel, frame.data(), {0, 0, 300, 400}, &window, data.data(),
                                     data.size() - 1));

  const EPD_LandscapeWindow placed = EPD_Panel_Landscape_Window(panel, {10, 16, 5, 8});
  EXPECT_EQ(placed.window.x, 16u);
  EXPECT_EQ(placed.window.y, 285u);  // lines 285 to 289 hold columns 14 down to 10
  EXPECT_EQ(placed.firstRow, 14u);
}

}  // namespace
