// The two partial-window operations, byte for byte, and the windows they refuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "console_capture.h"
#include "fake_board.h"
#include "patterns.h"
#include "wire_view.h"

namespace {

using namespace tests;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Wraps raw window bytes as tokens, so that they can be joined with the written-out command
// strings and compared as one stream.
Tokens dataOf(const std::vector<std::uint8_t> &data) {
  return golden("frame", data.data(), data.size());
}

struct OneWindowCase {
  const char *name;
  // In the controller's terms: x and pixels run along a line, y and lines count lines. A window
  // takes lines * pixels / 8 bytes of data.
  unsigned x, y, lines, pixels;
  const char *addressing;  // 0x44, 0x45, 0x4E, 0x4F as the controller must get them
};

void PrintTo(const OneWindowCase &c, std::ostream *os) { *os << c.name; }

class OneWindow : public testing::TestWithParam<OneWindowCase> {};

TEST_P(OneWindow, SendsResetBorderWindowCountersDataAndOnePartialRefresh) {
  const OneWindowCase &c = GetParam();
  // The division is exact only because the cases below use whole bytes; 32 lines of 64 pixels give
  // 256 bytes.
  const std::vector<std::uint8_t> data = windowData(c.lines * c.pixels / 8, 0x11);
  freshBoard();
  EXPECT_THAT(consoleLinesOf([&] { EPD_Dis_Part(c.x, c.y, data.data(), c.lines, c.pixels); }),
              IsEmpty());
  // The data must follow 0x24 directly, so that command closes the addressing string. The refresh
  // commands come once, after the last data byte, and the stream ends with the wait on busy.
  EXPECT_TRUE(sameStream(wireView(fakeBoard().calls),
                         concat({golden(std::string("reset C3C D80 ") + c.addressing + " C24"),
                                 dataOf(data), golden("C22 DFF C20 busy")})));
}

INSTANTIATE_TEST_SUITE_P(
    Driver, OneWindow,
    testing::Values(OneWindowCase{"ByteColumn8Line100", 64, 100, 32, 64,
                                  "C44 D08 D0F C45 D64 D00 D83 D00 C4E D08 C4F D64 D00"},
                    OneWindowCase{"LowBitsOfXAreDropped", 67, 0, 1, 8,
                                  "C44 D08 D08 C45 D00 D00 D00 D00 C4E D08 C4F D00 D00"},
                    OneWindowCase{"EndCrossesLine255", 0, 255, 2, 16,
                                  "C44 D00 D01 C45 DFF D00 D00 D01 C4E D00 C4F DFF D00"},
                    // Past the glass but inside the controller's 296 lines and its 9-bit counter.
                    OneWindowCase{"Line300", 0, 300, 10, 8,
                                  "C44 D00 D00 C45 D2C D01 D35 D01 C4E D00 C4F D2C D01"},
                    OneWindowCase{"LastAddressableByteAndLine", 504, 511, 1, 8,
                                  "C44 D3F D3F C45 DFF D01 DFF D01 C4E D3F C4F DFF D01"}),
    [](const testing::TestParamInfo<OneWindowCase> &testCase) { return testCase.param.name; });

// Five windows of 32 lines by 64 pixels: one reset pulse and one border byte
// before them, one refresh after; each window opens one line before its y.
TEST(FiveWindows, SendEachWindowFromTheLineBeforeItsYWithOneResetAndOneRefresh) {
  constexpr std::size_t kBytes = 32 * 64 / 8;
  const std::vector<std::uint8_t> a = windowData(kBytes, 0xA0), b = windowData(kBytes, 0xB0),
                                  c = windowData(kBytes, 0xC0), d = windowData(kBytes, 0xD0),
                                  e = windowData(kBytes, 0xE0);
  freshBoard();
  EXPECT_THAT(consoleLinesOf([&] {
                // Each window passes its own x, y and data; the closing 32 and 64 are lines and
                // pixels shared by all five. The second x, 67, drops to byte 8 just as 64 does.
                EPD_Dis_Part_myself(64, 100, a.data(), 67, 1, b.data(), 0, 256, c.data(), 0, 300,
                                    d.data(), 120, 218, e.data(), 32, 64);
              }),
              IsEmpty());
  // A window opens at y - 1 but still ends at y + lines - 1: y 100 gives 99 to 131, or 0x63 to
  // 0x83. That range spans 33 lines while 32 lines of data follow, so the first data line lands on
  // y - 1. A caller who wants it on line n has to pass n + 1. The last window reaches byte 22 and
  // is still sent, since the limit is the controller's 64 bytes.
  EXPECT_TRUE(sameStream(
      wireView(fakeBoard().calls),
      concat({golden("reset C3C D80 "
                     "C44 D08 D0F C45 D63 D00 D83 D00 C4E D08 C4F D63 D00 C24"),
              dataOf(a),
              // y = 1: the window opens at line 0.
              golden("C44 D08 D0F C45 D00 D00 D20 D00 C4E D08 C4F D00 D00 C24"), dataOf(b),
              // y = 256 opens at 255, whose high byte is 0.
              golden("C44 D00 D07 C45 DFF D00 D1F D01 C4E D00 C4F DFF D00 C24"), dataOf(c),
              golden("C44 D00 D07 C45 D2B D01 D4B D01 C4E D00 C4F D2B D01 C24"), dataOf(d),
              golden("C44 D0F D16 C45 DD9 D00 DF9 D00 C4E D0F C4F DD9 D00 C24"), dataOf(e),
              golden("C22 DFF C20 busy")})));
}

struct RefusedCase {
  const char *name;
  unsigned x, y, lines, pixels;
  // False passes a null pointer in place of the buffer.
  bool withData;
  const char *consoleLine;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class RefusedWindow : public testing::TestWithParam<RefusedCase> {};

// A window the controller would place somewhere undefined sends nothing at
// all, not even the reset pulse, and says why.
TEST_P(RefusedWindow, SendsNothingAndSaysWhyInOneLine) {
  const RefusedCase &c = GetParam();
  // These 64 bytes do not back the largest request below, UINT_MAX lines, so the refusal has to
  // come before the data is read.
  const std::vector<std::uint8_t> data = windowData(64, 0x22);
  freshBoard();
  EXPECT_THAT(consoleLinesOf([&] {
                EPD_Dis_Part(c.x, c.y, c.withData ? data.data() : nullptr, c.lines, c.pixels);
              }),
              ElementsAre(c.consoleLine));
  EXPECT_THAT(wireView(fakeBoard().calls), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Driver, RefusedWindow,
    testing::Values(
        RefusedCase{"NoLines", 0, 10, 0, 8, true,
                    "ERR:partial window not sent, no lines or no pixels!\r"},
        RefusedCase{"NoPixels", 0, 10, 8, 0, true,
                    "ERR:partial window not sent, no lines or no pixels!\r"},
        RefusedCase{"PixelsInPartOfAByte", 0, 10, 4, 12, true,
                    "ERR:partial window not sent, pixels not a multiple of 8!\r"},
        RefusedCase{"OnePixelPastAByte", 0, 10, 4, 9, true,
                    "ERR:partial window not sent, pixels not a multiple of 8!\r"},
        RefusedCase{"OnePixelPastTwoBytes", 0, 10, 4, 17, true,
                    "ERR:partial window not sent, pixels not a multiple of 8!\r"},
        RefusedCase{"NoData", 0, 10, 8, 8, false, "ERR:partial window not sent, no data!\r"},
        RefusedCase{
            "PastByte63", 504, 10, 1, 16, true,
            "ERR:partial window not sent, beyond the controller's 64 bytes or 512 lines!\r"},
        RefusedCase{
            "PastLine511", 0, 511, 2, 8, true,
            "ERR:partial window not sent, beyond the controller's 64 bytes or 512 lines!\r"},
        RefusedCase{
            "LinesThatWrapTheArithmetic", 0, 10, UINT_MAX, 8, true,
            "ERR:partial window not sent, beyond the controller's 64 bytes or 512 lines!\r"}),
    [](const testing::TestParamInfo<RefusedCase> &testCase) { return testCase.param.name; });

using FiveWindowCall = void (*)(unsigned, unsigned, const uint8_t *, unsigned, unsigned,
                                const uint8_t *, unsigned, unsigned, const uint8_t *, unsigned,
                                unsigned, const uint8_t *, unsigned, unsigned, const uint8_t *,
                                unsigned, unsigned);

struct FiveFormCase {
  const char *name;
  // Both forms take the same parameters, so one test body can drive either through this pointer.
  FiveWindowCall send;
  bool alsoSecondMemory;  // and into the first again, after the refresh
};

void PrintTo(const FiveFormCase &c, std::ostream *os) { *os << c.name; }

class FiveWindowsOneRefused : public testing::TestWithParam<FiveFormCase> {};

// A y of 0 would open the window at line 0xFFFF; the other four still go,
// under the one reset pulse and refresh, and the refused one goes into
// neither memory, whether it is one in the middle or the last.
TEST_P(FiveWindowsOneRefused, TheOthersAreSentAndNothingOfItInEitherMemory) {
  constexpr std::size_t kWindows = 5;
  // Two lines of 8 pixels need 2 bytes per window.
  const std::vector<std::uint8_t> data[kWindows] = {windowData(2, 0xA0), windowData(2, 0xB0),
                                                    windowData(2, 0xC0), windowData(2, 0xD0),
                                                    windowData(2, 0xE0)};
  // Window i: 8 pixels at byte column i, lines 9 to 11 for a y of 10.
  const char *const addressing[kWindows] = {
      "C44 D00 D00 C45 D09 D00 D0B D00 C4E D00 C4F D09 D00 ",
      "C44 D01 D01 C45 D09 D00 D0B D00 C4E D01 C4F D09 D00 ",
      "C44 D02 D02 C45 D09 D00 D0B D00 C4E D02 C4F D09 D00 ",
      "C44 D03 D03 C45 D09 D00 D0B D00 C4E D03 C4F D09 D00 ",
      "C44 D04 D04 C45 D09 D00 D0B D00 C4E D04 C4F D09 D00 ",
  };
  struct Refused {
    std::size_t window;
    const char *consoleLine;
  };
  // Index 2 is window C, in the middle, and index 4 is window E, the last.
  const Refused cases[] = {{2, "ERR:partial window C not sent, y below 1!\r"},
                           {4, "ERR:partial window E not sent, y below 1!\r"}};
  for (const Refused &refused : cases) {
    SCOPED_TRACE(refused.consoleLine);
    // Rebuilt in each round, so that the previous round's zero does not refuse a second window.
    unsigned y[kWindows] = {10, 10, 10, 10, 10};
    y[refused.window] = 0;
    freshBoard();
    EXPECT_THAT(consoleLinesOf([&] {
                  // The x values 0, 8, 16, 24 and 32 select byte columns 0 to 4, matching the
                  // addressing strings by index. One console line is expected from both forms, so
                  // the one that goes through the windows three times must report the refusal only
                  // once.
                  GetParam().send(0, y[0], data[0].data(), 8, y[1], data[1].data(), 16, y[2],
                                  data[2].data(), 24, y[3], data[3].data(), 32, y[4],
                                  data[4].data(), 2, 8);
                }),
                ElementsAre(refused.consoleLine));
    // Builds what one pass over the windows puts on the wire, skipping the refused one. The
    // addressing strings end in a space, so the memory command appended to them stays a separate
    // token.
    auto fourWindowsInto = [&](const std::string &memory) {
      Tokens sent;
      for (std::size_t i = 0; i < kWindows; ++i) {
        if (i != refused.window) {
          sent = concat({sent, golden(addressing[i] + memory), dataOf(data[i])});
        }
      }
      return sent;
    };
    Tokens expected =
        concat({golden("reset C3C D80"), fourWindowsInto("C24"), golden("C22 DFF C20 busy")});
    // After the refresh this form sends the four windows to 0x24 again and then to 0x26, one whole
    // memory after the other. Neither pass brings another reset or refresh.
    if (GetParam().alsoSecondMemory) {
      expected = concat({expected, fourWindowsInto("C24"), fourWindowsInto("C26")});
    }
    EXPECT_TRUE(sameStream(wireView(fakeBoard().calls), expected));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Driver, FiveWindowsOneRefused,
    testing::Values(FiveFormCase{"ShownMemoryOnly", EPD_Dis_Part_myself, false},
                    FiveFormCase{"BothMemories", EPD_Dis_Part_myself_Both, true}),
    [](const testing::TestParamInfo<FiveFormCase> &testCase) { return testCase.param.name; });

// With one window refused the reset pulse and refresh still go out; with all five refused there
// must be neither. The five reports come in window order.
TEST(FiveWindows, NoWindowToSendSendsNothing) {
  // One line of 8 pixels, the size passed at the end of the call, needs just this byte.
  const std::uint8_t data[1] = {0x00};
  freshBoard();
  EXPECT_THAT(
      consoleLinesOf([&] {
        EPD_Dis_Part_myself(0, 0, data, 0, 10, nullptr, 600, 10, data, 8, 0, data, 0, 512, data, 1,
                            8);
      }),
      ElementsAreArray(std::vector<std::string>{
          "ERR:partial window A not sent, y below 1!\r",
          "ERR:partial window B not sent, no data!\r",
          "ERR:partial window C not sent, beyond the controller's 64 bytes or 512 lines!\r",
          "ERR:partial window D not sent, y below 1!\r",
          "ERR:partial window E not sent, beyond the controller's 64 bytes or 512 lines!\r"}));
  EXPECT_THAT(wireView(fakeBoard().calls), IsEmpty());
}

}  // namespace
