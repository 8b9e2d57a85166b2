// The general layer's sequences on each row of the panel table, byte for byte.
// The streams are written out from the facts pages on the family (gate lines,
// memory widths, 0x21 and 0x1A as each controller takes them), never from the
// driver's table; the "2.13" row's are the fixed calls' own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console_capture.h"
#include "epd_panel.h"
#include "epd_report.h"
#include "fake_board.h"
#include "golden_sequences.h"
#include "panel_from_c.h"
#include "patterns.h"
#include "wire_view.h"

namespace {

using namespace tests;
using testing::ElementsAre;
using testing::IsEmpty;

// A missing row is recorded as a failure but null is still returned, because ASSERT_NE cannot be
// used in a function that returns a value. A test that must stop there asserts on the result
// itself.
const EPD_PanelRow *row(const char *name) {
  const EPD_PanelRow *found = EPD_Panel_Find(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Expected streams for one row, in the token notation of wire_view.h. They are typed in by hand
// and not computed from the row, so a wrong table entry cannot make its own expectation agree.
struct RowCase {
  const char *name;
  std::size_t frameBytes;  // lines x bytes per line, from the facts
  // Used here only to lay out the test pattern. The driver's own width shows in the golden
  // strings, where 0x44 ends at bytesPerLine - 1: 19 bytes end at D12, 50 bytes at D31.
  int bytesPerLine;
  const char *fullInit;
  const char *fastInit;
  const char *writeBaseMap;  // "frame" is the row's frame
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const RowCase &c, std::ostream *os) { *os << c.name; }

class PanelRowSequences : public testing::TestWithParam<RowCase> {};

TEST_P(PanelRowSequences, SendTheRowsGeometryAndRefreshes) {
  const RowCase &c = GetParam();
  const EPD_PanelRow *panel = row(c.name);
  // The lambdas below all use the row, so a failed lookup has to end the test here.
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(EPD_Panel_FrameBytes(panel), c.frameBytes);
  const std::vector<std::uint8_t> frame = patternFrame(c.frameBytes, c.bytesPerLine);
  struct Operation {
    const char *name;
    std::function<void()> run;
    const char *golden;
  };
  // The display goldens differ in few places, and those are what tell the calls apart: DisplayFast
  // changes only the byte after 0x22, DC7 for DF7, and DisplayBoth sends the frame to 0x26 as well
  // as 0x24, both before the single refresh.
  const Operation operations[] = {
      {"Init", [&] { EPD_Panel_Init(panel); }, c.fullInit},
      {"InitFast", [&] { EPD_Panel_Init_Fast(panel); }, c.fastInit},
      {"Display", [&] { EPD_Panel_Display(panel, frame.data()); }, "C24 frame C22 DF7 C20 busy"},
      {"DisplayFast", [&] { EPD_Panel_Display_Fast(panel, frame.data()); },
       "C24 frame C22 DC7 C20 busy"},
      {"DisplayBoth", [&] { EPD_Panel_Display_Both(panel, frame.data()); },
       "C24 frame C26 frame C22 DF7 C20 busy"},
      {"WriteBaseMap", [&] { EPD_Panel_Write_BaseMap(panel, frame.data()); }, c.writeBaseMap},
      {"DeepSleep", [&] { EPD_Panel_DeepSleep(panel); }, "C10 D01"},
  };
  // Each operation gets a fresh board, so its stream is compared from the first call on and
  // nothing carries over from the one before. The console must stay empty too: a fresh board gives
  // no answer to a refresh, which is kept as a fault (see PanelRowFault) but not printed.
  for (const Operation &operation : operations) {
    SCOPED_TRACE(operation.name);
    freshBoard();
    EXPECT_THAT(consoleLinesOf(operation.run), IsEmpty());
    EXPECT_TRUE(sameStream(wireView(fakeBoard().calls),
                           golden(operation.golden, frame.data(), frame.size())));
  }
}

// Y decreases, so in each row 0x45 runs from the last line to 0 and 0x4F starts the counter at the
// last line. Line numbers go low byte first: 300 lines end at 299 = 0x12B, sent as D2B D01, and
// the same two bytes open 0x01. When adding a row, work these out from the panel's own line count.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanelRowSequences,
    testing::Values(
        RowCase{"2.13", 4000, 16, kFullInitGolden, kFastInitGolden, kWriteBaseMapGolden},
        // 296 lines of 16 bytes: 0x127 is the last line.
        RowCase{"2.9", 4736, 16,
                "reset busy C12 busy "
                "C01 D27 D01 D00 C11 D01 C44 D00 D0F C45 D27 D01 D00 D00 "
                "C3C D05 C21 D00 D80 C18 D80 C4E D00 C4F D27 D01 busy",
                "reset C12 busy C18 D80 C22 DB1 C20 busy C1A D64 D00 C22 D91 C20 busy "
                "C01 D27 D01 D00 C11 D01 C44 D00 D0F C45 D27 D01 D00 D00 C4E D00 C4F D27 D01",
                "reset busy C11 D01 C44 D00 D0F C45 D27 D01 D00 D00 C4E D00 C4F D27 D01 "
                "C26 frame"},
        // 152 columns are 19 bytes: 0x00 to 0x12.
        RowCase{"2.66", 5624, 19,
                "reset busy C12 busy "
                "C01 D27 D01 D00 C11 D01 C44 D00 D12 C45 D27 D01 D00 D00 "
                "C3C D05 C21 D00 D80 C18 D80 C4E D00 C4F D27 D01 busy",
                "reset C12 busy C18 D80 C22 DB1 C20 busy C1A D64 D00 C22 D91 C20 busy "
                "C01 D27 D01 D00 C11 D01 C44 D00 D12 C45 D27 D01 D00 D00 C4E D00 C4F D27 D01",
                "reset busy C11 D01 C44 D00 D12 C45 D27 D01 D00 D00 C4E D00 C4F D27 D01 "
                "C26 frame"},
        // 200 lines of 25 bytes; no 0x21, which takes one byte on this controller.
        RowCase{"1.54", 5000, 25,
                "reset busy C12 busy "
                "C01 DC7 D00 D00 C11 D01 C44 D00 D18 C45 DC7 D00 D00 D00 "
                "C3C D05 C18 D80 C4E D00 C4F DC7 D00 busy",
                "reset C12 busy C18 D80 C22 DB1 C20 busy C1A D64 D00 C22 D91 C20 busy "
                "C01 DC7 D00 D00 C11 D01 C44 D00 D18 C45 DC7 D00 D00 D00 C4E D00 C4F DC7 D00",
                "reset busy C11 D01 C44 D00 D18 C45 DC7 D00 D00 D00 C4E D00 C4F DC7 D00 "
                "C26 frame"},
        // 300 lines of 50 bytes; the red memory bypassed for a black-and-white
        // refresh; an 8-bit temperature register, whole degrees in one byte.
        RowCase{"4.2", 15000, 50,
                "reset busy C12 busy "
                "C01 D2B D01 D00 C11 D01 C44 D00 D31 C45 D2B D01 D00 D00 "
                "C3C D05 C21 D40 D00 C18 D80 C4E D00 C4F D2B D01 busy",
                "reset C12 busy C18 D80 C22 DB1 C20 busy C1A D64 C22 D91 C20 busy "
                "C01 D2B D01 D00 C11 D01 C44 D00 D31 C45 D2B D01 D00 D00 C4E D00 C4F D2B D01",
                "reset busy C11 D01 C44 D00 D31 C45 D2B D01 D00 D00 C4E D00 C4F D2B D01 "
                "C26 frame"}),
    [](const testing::TestParamInfo<RowCase> &testCase) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so the dot is
      // replaced: "2.13" becomes "Panel2_13".
      std::string name = testCase.param.name;
      for (char &ch : name) ch = ch == '.' ? '_' : ch;
      return "Panel" + name;
    });

TEST(PanelTable, ListsItsRowsInOrderAndFindsThemByName) {
  const char *const names[] = {"2.13", "2.9", "2.66", "1.54", "4.2"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_NE(EPD_Panel_At(i), nullptr);
    EXPECT_STREQ(EPD_Panel_At(i)->name, names[i]);
    // Pointers are compared, not contents: looking up by name and by position must give the same
    // table row, not a copy.
    EXPECT_EQ(EPD_Panel_Find(names[i]), EPD_Panel_At(i));
  }
  // One past the last row gives null, which lets a caller walk the table without knowing its
  // length.
  EXPECT_EQ(EPD_Panel_At(std::size(names)), nullptr);
  EXPECT_EQ(EPD_Panel_Find("2.7"), nullptr);
  // "2.1" is the start of "2.13", so this fails if the lookup ever compares only a prefix.
  EXPECT_EQ(EPD_Panel_Find("2.1"), nullptr);
  EXPECT_EQ(EPD_Panel_Find(nullptr), nullptr);
  // A null row has size 0, so the result of a failed lookup can be passed straight in, as
  // frameBytesFromC does.
  EXPECT_EQ(EPD_Panel_FrameBytes(nullptr), 0u);
}

// A C program picks a row by name and drives it.
TEST(PanelFromC, InitialisesTheRowItNames) {
  freshBoard();
  // 200 lines of 25 bytes. The size is asked for after the board is made fresh, so the stream
  // compared below also shows that asking sends nothing.
  EXPECT_EQ(frameBytesFromC("1.54"), 5000u);
  initialiseFromC("1.54");
  EXPECT_TRUE(sameStream(wireView(fakeBoard().calls),
                         golden("reset busy C12 busy "
                                "C01 DC7 D00 D00 C11 D01 C44 D00 D18 C45 DC7 D00 D00 D00 "
                                "C3C D05 C18 D80 C4E D00 C4F DC7 D00 busy")));
}

// Rows of the caller's own, passed by pointer: a 2.9-inch panel of the other
// maker (its glass one byte into the memory, no 0x21) and a 1.54-inch row that
// sends 0x21, which its controller takes as one byte.
TEST(CallerRow, IsDrivenAsItSays) {
  // The changes are made to a copy, which leaves the table's row as the other tests expect it.
  EPD_PanelRow otherMaker = *row("2.9");
  otherMaker.name = "2.9 other maker";
  // Shifts the X addresses and nothing in Y: 16 bytes from byte 1 end at byte 16, so 0x44 gets D01
  // D10 in place of D00 D0F, and 0x4E starts at D01.
  otherMaker.firstSourceByte = 1;
  otherMaker.sendsUpdateControl1 = false;
  EPD_PanelRow withOptions = *row("1.54");
  // The flag only decides whether 0x21 is sent. How many bytes follow depends on the controller,
  // so this row sends C21 D00 where the "2.9" row sends C21 D00 D80.
  withOptions.sendsUpdateControl1 = true;
  struct Case {
    const EPD_PanelRow *panel;
    const char *fullInit;
  };
  const Case cases[] = {
      {&otherMaker,
       "reset busy C12 busy "
       "C01 D27 D01 D00 C11 D01 C44 D01 D10 C45 D27 D01 D00 D00 "
       "C3C D05 C18 D80 C4E D01 C4F D27 D01 busy"},
      {&withOptions,
       "reset busy C12 busy "
       "C01 DC7 D00 D00 C11 D01 C44 D00 D18 C45 DC7 D00 D00 D00 "
       "C3C D05 C21 D00 C18 D80 C4E D00 C4F DC7 D00 busy"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.panel->name);
    freshBoard();
    EPD_Panel_Init(c.panel);
    EXPECT_TRUE(sameStream(wireView(fakeBoard().calls), golden(c.fullInit)));
  }
}

// One way to make a row undrivable, with the exact line that every sending operation must print
// for it.
struct UndrivableCase {
  const char *name;
  // Called in every case, so a case that changes nothing still needs an empty lambda; calling an
  // empty std::function would throw.
  std::function<void(EPD_PanelRow &)> spoil;  // of a copy of the "2.9" row
  // When true the spoilt copy is ignored and the operations get a null row.
  bool noRowAtAll;
  const char *consoleLine;
};

void PrintTo(const UndrivableCase &c, std::ostream *os) { *os << c.name; }

class UndrivableRow : public testing::TestWithParam<UndrivableCase> {};

// Every operation sends nothing at all, not even the reset pulse, and says why.
TEST_P(UndrivableRow, SendsNothingAndSaysWhyInOneLine) {
  EPD_PanelRow spoilt = *row("2.9");
  GetParam().spoil(spoilt);
  const EPD_PanelRow *panel = GetParam().noRowAtAll ? nullptr : &spoilt;
  // A full frame for the unspoilt row, 16 bytes by 296 lines. With bytesPerLine set to 23 a frame
  // would be 6808 bytes, more than this buffer holds, so the row has to be refused before any
  // frame data is read.
  const std::vector<std::uint8_t> frame(16 * 296, 0xFF);
  // The arguments are all acceptable on a good "2.9" row, so the expected line can only be about
  // the row. A new sending operation of the layer belongs in this list.
  const std::function<void()> operations[] = {
      [&] { EPD_Panel_Init(panel); },
      [&] { EPD_Panel_Init_Fast(panel); },
      [&] { EPD_Panel_Display(panel, frame.data()); },
      [&] { EPD_Panel_Display_Fast(panel, frame.data()); },
      [&] { EPD_Panel_Display_Both(panel, frame.data()); },
      [&] { EPD_Panel_Write_BaseMap(panel, frame.data()); },
      [&] { EPD_Panel_Part(panel, 0, 0, frame.data(), 1, 8); },
      [&] { EPD_Panel_Part_Both(panel, 0, 0, frame.data(), 1, 8); },
      [&] {
        // The y values start at 1 because the five-window calls refuse a window at y 0 with a line
        // of its own. Five windows must still give one line in all, so the row is checked once per
        // call and not per window.
        const std::uint8_t *d = frame.data();
        EPD_Panel_Part_myself(panel, 0, 1, d, 0, 2, d, 0, 3, d, 0, 4, d, 0, 5, d, 1, 8);
      },
      [&] {
        const std::uint8_t *d = frame.data();
        EPD_Panel_Part_myself_Both(panel, 0, 1, d, 0, 2, d, 0, 3, d, 0, 4, d, 0, 5, d, 1, 8);
      },
      [&] {
        EPD_Panel_Part_Rect(panel, frame.data(), {0, 0, 8, 8});
      },
      [&] {
        EPD_Panel_Part_Rect_Both(panel, frame.data(), {0, 0, 8, 8});
      },
      [&] { EPD_Panel_DeepSleep(panel); },
  };
  for (std::size_t i = 0; i < std::size(operations); ++i) {
    SCOPED_TRACE(i);
    freshBoard();
    EXPECT_THAT(consoleLinesOf(operations[i]), ElementsAre(GetParam().consoleLine));
    EXPECT_THAT(wireView(fakeBoard().calls), IsEmpty());
  }
  // Kept out of the list because it fills the caller's window and buffer and reports by its return
  // value. The buffer holds a whole frame and the rectangle needs 8 bytes, so lack of room cannot
  // be the reason for false.
  EPD_PartWindow window{};
  std::vector<std::uint8_t> data(frame.size());
  EXPECT_FALSE(
      EPD_Panel_Part_Window(panel, frame.data(), {0, 0, 8, 8}, &window, data.data(), data.size()));
}

// The "2.9" controller has 22 bytes per memory line. Width and offset count together: 16 bytes
// starting at byte 7 need 23, while starting at byte 6 they would end exactly at the edge.
INSTANTIATE_TEST_SUITE_P(
    Rows, UndrivableRow,
    testing::Values(
        UndrivableCase{"NoRow", [](EPD_PanelRow &) {}, true,
                       "ERR:panel not driven, no panel row!\r"},
        UndrivableCase{"NoController", [](EPD_PanelRow &r) { r.controller = nullptr; }, false,
                       "ERR:panel not driven, no controller row!\r"},
        // 23 bytes of frame line on a memory of 22.
        UndrivableCase{"WiderThanTheMemory", [](EPD_PanelRow &r) { r.bytesPerLine = 23; }, false,
                       "ERR:panel not driven, the frame is larger than the controller's memory!\r"},
        UndrivableCase{"ItsGlassTooFarIntoTheMemory",
                       [](EPD_PanelRow &r) { r.firstSourceByte = 7; }, false,
                       "ERR:panel not driven, the frame is larger than the controller's memory!\r"},
        UndrivableCase{"GateBytesOfAnotherPanel",
                       [](EPD_PanelRow &r) {
                         // 0xF9 0x00 is 249, the last of 250 lines, but the copied row still has
                         // 296 and needs 0x27 0x01.
                         r.driverOutput = {0xF9, 0x00, 0x00};
                       },
                       false,
                       "ERR:panel not driven, the 0x01 bytes do not give its gate lines!\r"}),
    [](const testing::TestParamInfo<UndrivableCase> &testCase) { return testCase.param.name; });

struct FaultCase {
  const char *name;
  const char *row;
  std::function<void(FakeBoard &)> board;
  // Takes the row and the frame so that the display calls fit as they are. Operations with other
  // parameters are wrapped in a lambda.
  std::function<void(const EPD_PanelRow *, const std::uint8_t *)> operation;
  EPD_Fault fault;
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

class PanelRowFault : public testing::TestWithParam<FaultCase> {};

TEST_P(PanelRowFault, IsKeptUntilCleared) {
  const FaultCase &c = GetParam();
  const std::vector<std::uint8_t> frame(15000, 0xFF);  // the largest row's
  FakeBoard &board = freshBoard();
  c.board(board);
  // The fault outlives the operation that caused it, so one left by an earlier test has to be
  // cleared before this one runs.
  EPD_Fault_Clear();
  // Captured only to keep the console quiet; the lines are not checked here, since this test is
  // about the kept fault.
  consoleLinesOf([&] { c.operation(row(c.row), frame.data()); });
  EXPECT_EQ(EPD_Fault_Get(), c.fault);
  EPD_Fault_Clear();
  EXPECT_EQ(EPD_Fault_Get(), EPD_FAULT_NONE);
}

// A refresh counts as answered only if busy is seen high. The answering board holds it high for
// reads 0 to 4 and drops it at read 5, while an untouched board gives EPD_FAULT_NO_ANSWER. The
// waveform case runs on that same untouched board and expects no fault.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanelRowFault,
    testing::Values(
        FaultCase{"AFrameNobodyAnswers", "2.9", [](FakeBoard &) {}, EPD_Panel_Display,
                  EPD_FAULT_NO_ANSWER},
        FaultCase{"AWindowNobodyAnswers", "1.54", [](FakeBoard &) {},
                  [](const EPD_PanelRow *p, const std::uint8_t *data) {
                    EPD_Panel_Part(p, 0, 0, data, 1, 8);
                  },
                  EPD_FAULT_NO_ANSWER},
        FaultCase{"AFastFrameThatAnswers", "4.2",
                  [](FakeBoard &b) { b.busyLevel = [](int n, unsigned) { return n < 5; }; },
                  EPD_Panel_Display_Fast, EPD_FAULT_NONE},
        // Loading a waveform may be over before the first read.
        FaultCase{"AWaveformLoadMayBeOverAtOnce", "4.2", [](FakeBoard &) {},
                  [](const EPD_PanelRow *p, const std::uint8_t *) { EPD_Panel_Init_Fast(p); },
                  EPD_FAULT_NONE},
        FaultCase{"BusyStuckInTheInitialisation", "2.66",
                  [](FakeBoard &b) {
                    b.busyLevel = [](int, unsigned) { return 1; };
                    // Each clock read moves the board's time on by a second, so the 10 s bound is
                    // reached after about ten reads and not ten thousand.
                    b.msPerMillisCall = 1000;
                  },
                  [](const EPD_PanelRow *p, const std::uint8_t *) { EPD_Panel_Init(p); },
                  EPD_FAULT_BUSY_STUCK}),
    [](const testing::TestParamInfo<FaultCase> &testCase) { return testCase.param.name; });

}  // namespace
