// The record's operations in one program on the emulated panel, a panel with
// no output folder (so no file: the record lives in the process): what each
// update sends, the refresh kinds the panel-care rules give, an update
// started and come back for, and the glass after each.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "epd_panel_care.h"
#include "epd_record.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "wiringPi.h"

namespace {

constexpr int kBitsPerByte = 8;
constexpr unsigned kMsPerSecond = 1000;

const EPD_PanelRow &panel213() { return *EPD_Panel_Find("2.13"); }

using Frame = std::vector<std::uint8_t>;

Frame whiteFrame() { return Frame(EPD_Panel_FrameBytes(&panel213()), 0xFF); }

// A frame with a black bar across `rows` rows at landscape columns from..to.
Frame withBar(Frame frame, int from, int to, int rowByte) {
  for (int column = from; column < to; ++column) {
    frame[column * panel213().bytesPerLine + rowByte] = 0x00;
  }
  return frame;
}

// The glass as a frame: landscape column x is frame line x, row y its bit y.
Frame glassAsFrame() {
  const support::GrayPicture glass = tests::visibleGlass(emulator::panel().glass());
  Frame frame = whiteFrame();
  for (int x = 0; x < glass.width; ++x) {
    for (int y = 0; y < glass.height; ++y) {
      if (glass.at(x, y) == 0) {
        frame[x * panel213().bytesPerLine + y / kBitsPerByte] &=
            static_cast<std::uint8_t>(~(0x80u >> (y % kBitsPerByte)));
      }
    }
  }
  return frame;
}

// The frame's bytes of the rows on the glass, for comparing with it.
Frame onGlass(Frame frame) {
  const int visible = panel213().visibleWidth;
  for (int line = 0; line < panel213().visibleHeight; ++line) {
    for (int bit = visible; bit < panel213().bytesPerLine * kBitsPerByte; ++bit) {
      frame[line * panel213().bytesPerLine + bit / kBitsPerByte] |=
          static_cast<std::uint8_t>(0x80u >> (bit % kBitsPerByte));
    }
  }
  return frame;
}

class RecordInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    emulator::Settings settings;
    settings.clockStartSeconds = kStart;
    emulator::panel().powerOn(settings);
    EPD_Fault_Clear();
    EPD_GPIO_Init();
    record_ = EPD_Record_Open(&panel213(), true);
    ASSERT_NE(record_, nullptr);
  }
  void TearDown() override { EPD_Record_Close(record_); }

  std::size_t refreshes() const { return emulator::panel().refreshes().size(); }
  emulator::RefreshKind lastKind() const { return emulator::panel().refreshes().back().kind; }

  static constexpr long long kStart = 1'800'000'000;
  EPD_Record *record_ = nullptr;
};

TEST_F(RecordInProcess, AnUnknownPanelIsShownInFullThenOnlyChangesGoAsPartialWindows) {
  const Frame first = withBar(whiteFrame(), 10, 40, 3);
  ASSERT_EQ(EPD_Record_Update(record_, first.data()), EPD_FAULT_NONE);
  EXPECT_EQ(EPD_Record_Last_Sent(record_), EPD_RECORD_SENT_FULL);
  EXPECT_EQ(lastKind(), emulator::RefreshKind::Full);
  EXPECT_EQ(glassAsFrame(), onGlass(first));

  // Two changes far apart: one partial refresh of two windows.
  const Frame second = withBar(withBar(first, 200, 220, 12), 60, 70, 1);
  const std::size_t before = refreshes();
  ASSERT_EQ(EPD_Record_Update(record_, second.data()), EPD_FAULT_NONE);
  EXPECT_EQ(EPD_Record_Last_Sent(record_), EPD_RECORD_SENT_PARTIAL);
  ASSERT_EQ(refreshes(), before + 1);
  EXPECT_EQ(lastKind(), emulator::RefreshKind::Partial);
  EXPECT_EQ(emulator::panel().refreshes().back().windows.size(), 2u * 1)
      << "the windows written into the shown memory before the refresh";
  EXPECT_EQ(glassAsFrame(), onGlass(second));
  EXPECT_EQ(emulator::panel().state(), emulator::ControllerState::DeepSleep);

  // Nothing changed: nothing at all reaches the panel.
  emulator::panel().recordBoardCalls(true);
  ASSERT_EQ(EPD_Record_Update(record_, second.data()), EPD_FAULT_NONE);
  EXPECT_EQ(EPD_Record_Last_Sent(record_), EPD_RECORD_SENT_NOTHING);
  EXPECT_TRUE(emulator::panel().boardCalls().empty());
  emulator::panel().recordBoardCalls(false);

  // The caller's box wins: it goes even where nothing changed.
  const EPD_LandscapeRect box = {100, 40, 20, 16};
  ASSERT_EQ(EPD_Record_Update_Rect(record_, second.data(), box), EPD_FAULT_NONE);
  EXPECT_EQ(EPD_Record_Last_Sent(record_), EPD_RECORD_SENT_PARTIAL);
  EXPECT_EQ(glassAsFrame(), onGlass(second));
}

// The panel-care rules: a full refresh after so many partial ones, but never
// sooner than the least gap after the last full one; a change over more
// than half the glass is a full refresh too, once the gap has passed.
TEST_F(RecordInProcess, FullRefreshesComeAtTheAdvisedCadence) {
  struct Step {
    int waitSeconds;  // before the update
    bool large;       // most of the glass changes
    EPD_RecordSent sent;
  } steps[] = {
      {0, false, EPD_RECORD_SENT_FULL},  // unknown
      {60, false, EPD_RECORD_SENT_PARTIAL},
      {60, false, EPD_RECORD_SENT_PARTIAL},
      {60, false, EPD_RECORD_SENT_PARTIAL},
      {60, false, EPD_RECORD_SENT_PARTIAL},
      {60, false, EPD_RECORD_SENT_PARTIAL},
      {60, false, EPD_RECORD_SENT_FULL},    // the sixth
      {10, true, EPD_RECORD_SENT_PARTIAL},  // large, but only 10 s after a full one
      {10, false, EPD_RECORD_SENT_PARTIAL},
      {10, false, EPD_RECORD_SENT_PARTIAL},
      {10, false, EPD_RECORD_SENT_PARTIAL},
      {10, false, EPD_RECORD_SENT_PARTIAL},
      {10, false, EPD_RECORD_SENT_PARTIAL},  // the sixth partial: the gap is not over
      {200, false, EPD_RECORD_SENT_FULL},
      {200, true, EPD_RECORD_SENT_FULL},  // large, and the gap has passed
  };
  Frame frame = whiteFrame();
  int step = 0;
  for (const Step &s : steps) {
    SCOPED_TRACE("step " + std::to_string(step));
    delay(s.waitSeconds * kMsPerSecond);
    if (s.large) {
      // Twelve of the sixteen bytes of every line.
      for (int rowByte = 0; rowByte < 12; ++rowByte) frame = withBar(frame, 0, 250, rowByte);
      for (std::uint8_t &byte : frame) byte ^= static_cast<std::uint8_t>(step);
    } else {
      frame = withBar(frame, 5 * step, 5 * step + 4, 14);
    }
    ++step;
    ASSERT_EQ(EPD_Record_Update(record_, frame.data()), EPD_FAULT_NONE);
    EXPECT_EQ(EPD_Record_Last_Sent(record_), s.sent);
    EXPECT_EQ(glassAsFrame(), onGlass(frame));
  }
}

// Start returns with the refresh under way; Finish comes back for it, and
// leaves the glass shown and the panel asleep.
TEST_F(RecordInProcess, AnUpdateStartedIsBusyUntilFinished) {
  EXPECT_FALSE(EPD_Record_Busy(record_));
  const Frame first = withBar(whiteFrame(), 30, 90, 7);
  ASSERT_EQ(EPD_Record_Update_Start(record_, first.data()), EPD_FAULT_NONE);
  EXPECT_TRUE(EPD_Record_Busy(record_));
  EXPECT_EQ(emulator::panel().state(), emulator::ControllerState::Busy);
  ASSERT_EQ(EPD_Record_Update_Finish(record_), EPD_FAULT_NONE);
  EXPECT_FALSE(EPD_Record_Busy(record_));
  EXPECT_EQ(emulator::panel().state(), emulator::ControllerState::DeepSleep);
  EXPECT_EQ(glassAsFrame(), onGlass(first));
  EXPECT_EQ(EPD_Record_Update_Finish(record_), EPD_FAULT_NONE) << "nothing left to finish";

  // Another call while one is started finishes it first.
  const Frame second = withBar(first, 150, 160, 2);
  const Frame third = withBar(second, 170, 180, 2);
  ASSERT_EQ(EPD_Record_Update_Start(record_, second.data()), EPD_FAULT_NONE);
  ASSERT_EQ(EPD_Record_Update(record_, third.data()), EPD_FAULT_NONE);
  EXPECT_EQ(glassAsFrame(), onGlass(third));
  EPD_RecordStatus status;
  EPD_Record_Get_Status(record_, &status);
  EXPECT_EQ(status.partials, 2u);
}

}  // namespace
