// The clock example on other panels of the driver's table, on their emulated
// glass: the face in the middle of the glass, each update's minute in its
// five windows there, the glass after every refresh the face as drawn; a
// glass too small for the face, or a panel that cannot tick, is sent nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "clock.h"
#include "clock_face.h"
#include "clock_layout.h"
#include "clock_time.h"
#include "console_capture.h"
#include "epd_panel.h"
#include "glass_reading.h"
#include "memory_order.h"
#include "panel_emulator.h"
#include "panel_geometry.h"
#include "pictures.h"
#include "reference_picture.h"

namespace {

using namespace tests;
using emulator::panel;
using emulator::RefreshRecord;

constexpr unsigned kSecondsPerMinute = 60;
constexpr std::uint8_t kWhitePixel = 255;

struct PanelCase {
  const char *name;
  // Where the 250 x 122 face lies: half the spare columns to its left, and
  // half the spare rows above it in whole bytes of a line.
  int left;
  int top;
};

// Landscape pixel (column, row) of a 32 x 64 window picture: its line k is the
// window's column 31 - k.
bool pictureWhite(const std::uint8_t *picture, int column, int row) {
  constexpr int kLineBytes = CLOCK_DIGIT_HEIGHT / 8;
  const int line = CLOCK_DIGIT_WIDTH - 1 - column;
  return picture[line * kLineBytes + row / 8] & (0x80 >> (row % 8));
}

// HH:MM as the five windows at the face's place show it, '?' for a window
// that is no digit (or colon) whole.
std::string largeTime(const support::GrayPicture &glass, const PanelCase &c) {
  const auto shows = [&](int window, const std::uint8_t *picture) {
    for (int column = 0; column < CLOCK_DIGIT_WIDTH; ++column) {
      for (int row = 0; row < CLOCK_DIGIT_HEIGHT; ++row) {
        const bool white = glass.at(c.left + CLOCK_WINDOW_LEFT(window) + column,
                                    c.top + CLOCK_DIGIT_TOP + row) == kWhitePixel;
        if (white != pictureWhite(picture, column, row)) return false;
      }
    }
    return true;
  };
  std::string text;
  for (int window = 0; window < CLOCK_WINDOWS; ++window) {
    char seen = shows(window, gImage_numdot) ? ':' : '?';
    for (int digit = 0; digit < 10 && seen == '?'; ++digit) {
      if (shows(window, Num + digit * CLOCK_DIGIT_BYTES)) seen = static_cast<char>('0' + digit);
    }
    text += seen;
  }
  return text;
}

std::string hoursAndMinutes(const GuiTime &t) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u:%02u", unsigned{t.hour}, unsigned{t.minute});
  return text;
}

// The face for time as the clock draws it on the panel, landscape, the glass's
// rows of it.
support::GrayPicture drawnFace(const EPD_PanelRow &row, const GuiTime &time) {
  ClockPlace place;
  EXPECT_TRUE(Clock_PlaceOn(&row, &place));
  const imaging::FrameGeometry geometry = imaging::geometryOf(row);
  std::vector<std::uint8_t> frame(EPD_Panel_FrameBytes(&row));
  Image_Init(frame.data(), static_cast<std::uint16_t>(geometry.memoryRows), row.visibleHeight,
             EPD_ROTATE_90, EPD_WHITE);
  Clock_DrawFace(&place, &time);
  support::GrayPicture face = imaging::toLandscape(frame, imaging::Layout::frame(geometry));
  face.height = geometry.visibleRows;
  face.pixels.resize(static_cast<std::size_t>(face.width) * face.height);
  return face;
}

void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.name; }

class ClockOnAnotherPanel : public testing::TestWithParam<PanelCase> {};

// Past midnight, through a full refresh and past it.
TEST_P(ClockOnAnotherPanel, EachUpdateShowsItsMinuteWhereTheFaceLies) {
  const PanelCase &c = GetParam();
  const EPD_PanelRow *row = EPD_Panel_Find(c.name);
  ASSERT_NE(row, nullptr);
  const emulator::PanelRow *emulated = emulator::findPanel(c.name);
  ASSERT_NE(emulated, nullptr);
  panel().powerOn(emulator::Settings(*emulated));
  constexpr GuiTime kStart = {2026, 12, 31, 23, 57, 30};
  constexpr unsigned kUpdates = CLOCK_PARTIALS_PER_FULL_REFRESH + 2;
  int ran = 0;
  consoleLinesOf([&] { ran = Clock_RunOn(row, kStart, kUpdates); });
  ASSERT_EQ(ran, 1);
  EXPECT_EQ(panel().state(), emulator::ControllerState::DeepSleep);

  std::vector<const RefreshRecord *> shown;
  for (const RefreshRecord &refresh : panel().refreshes()) {
    if (refresh.displayed) shown.push_back(&refresh);
  }
  ASSERT_EQ(shown.size(), 1u + kUpdates);
  GuiTime minute = kStart;
  minute.second = 0;
  for (unsigned update = 0; update <= kUpdates; ++update) {
    SCOPED_TRACE(testing::Message() << "update " << update);
    const GuiTime time = update == 0 ? kStart : Clock_Later(minute, update * kSecondsPerMinute);
    const support::GrayPicture glass = visibleGlass(shown[update]->glass);
    EXPECT_EQ(largeTime(glass, c), hoursAndMinutes(time));
    EXPECT_EQ(differenceFromExpected(glass, drawnFace(*row, time), EPD_TEST_OUTPUT_DIR,
                                     std::string("clock-") + c.name + "-" + std::to_string(update)),
              "");
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ClockOnAnotherPanel,
                         testing::Values(PanelCase{"2.9", 23, 0}, PanelCase{"4.2", 25, 136},
                                         PanelCase{"2.13", 0, 0}),
                         [](const testing::TestParamInfo<PanelCase> &p) {
                           std::string name = p.param.name;
                           for (char &ch : name) ch = ch == '.' ? '_' : ch;
                           return "Panel" + name;
                         });

TEST(ClockOnAnotherPanel, IsRefusedWhereTheFaceCannotTick) {
  for (const char *name : {"1.54", "2.66"}) {
    SCOPED_TRACE(name);
    panel().powerOn(emulator::Settings(*emulator::findPanel(name)));
    int ran = 1;
    consoleLinesOf([&] { ran = Clock_RunOn(EPD_Panel_Find(name), {2026, 12, 31, 23, 57, 30}, 1); });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(panel().counters().commandBytes, 0u) << "the panel was sent something";
  }
}

}  // namespace
