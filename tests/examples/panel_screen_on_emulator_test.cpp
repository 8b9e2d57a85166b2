// The demonstration screen on every panel of the driver's table, through the
// general layer, on that panel's emulated glass: it shows exactly as drawn,
// a partial window changes exactly its own pixels, and a fast refresh shows
// what the full one does. On the 2.13-inch panel the screen is the demo's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console_capture.h"
#include "demo/demo.h"
#include "epd_gui.h"
#include "epd_panel.h"
#include "glass_reading.h"
#include "memory_order.h"
#include "panel_emulator.h"
#include "panel_geometry.h"
#include "panel_screen.h"
#include "panel_terms.h"
#include "panel_writer.h"
#include "reference_picture.h"

namespace {

using namespace tests;
using emulator::panel;

// Every row of the driver's table, by its name.
std::vector<std::string> panelNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; EPD_Panel_At(i) != nullptr; ++i)
    names.emplace_back(EPD_Panel_At(i)->name);
  return names;
}

const PanelShape &shapeOf(const std::string &name) {
  for (const PanelShape &shape : familyShapes()) {
    if (name == shape.model) return shape;
  }
  ADD_FAILURE() << "no shape for " << name;
  return familyShapes().front();
}

// The kinds of the refreshes that drove the glass since power-on.
std::vector<emulator::RefreshKind> shownKinds() {
  std::vector<emulator::RefreshKind> kinds;
  for (const emulator::RefreshRecord &refresh : panel().refreshes()) {
    if (refresh.displayed) kinds.push_back(refresh.kind);
  }
  return kinds;
}

class PanelScreenOnGlass : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    row_ = EPD_Panel_Find(GetParam().c_str());
    ASSERT_NE(row_, nullptr);
    const PanelShape &shape = shapeOf(GetParam());
    // The frame as the facts give it: the glass's lines of its whole bytes.
    ASSERT_EQ(EPD_Panel_FrameBytes(row_),
              static_cast<std::size_t>(shape.lines) * shape.bytesPerLine());
    frame_.assign(EPD_Panel_FrameBytes(row_), 0);
  }

  // A fresh emulated panel of this row's name, the board set up.
  void powerOn() {
    const emulator::PanelRow *emulated = emulator::findPanel(GetParam());
    ASSERT_NE(emulated, nullptr);
    panel().powerOn(emulator::Settings(*emulated));
    consoleLinesOf([] { EPD_GPIO_Init(); });
  }

  // The frame as drawn, landscape: its lines across, the glass's columns down.
  support::GrayPicture drawn() const {
    const imaging::FrameGeometry geometry = imaging::geometryOf(*row_);
    support::GrayPicture picture = imaging::toLandscape(frame_, imaging::Layout::frame(geometry));
    picture.height = geometry.visibleRows;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    return picture;
  }

  std::string name(const char *what) const { return "panel-" + GetParam() + "-" + what; }

  const EPD_PanelRow *row_ = nullptr;
  std::vector<std::uint8_t> frame_;
};

TEST_P(PanelScreenOnGlass, ShowsExactlyAsDrawn) {
  powerOn();
  consoleLinesOf([this] { PanelScreen_Show(row_, frame_.data()); });
  EXPECT_EQ(shownKinds(), std::vector<emulator::RefreshKind>{emulator::RefreshKind::Full});
  EXPECT_EQ(differenceFromExpected(visibleGlass(panel().glass()), drawn(), EPD_TEST_OUTPUT_DIR,
                                   name("screen")),
            "");
  EXPECT_EQ(panel().state(), emulator::ControllerState::DeepSleep);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

// A window whose rows start and end inside a byte: the driver widens it to
// whole bytes from the same frame, so only the pixels drawn anew change. A
// panel without a partial refresh is sent no window, and says so.
TEST_P(PanelScreenOnGlass, APartialWindowChangesExactlyItsPixels) {
  powerOn();
  consoleLinesOf([this] {
    PanelScreen_Show(row_, frame_.data());
    EPD_Panel_Write_BaseMap(row_, frame_.data());
  });
  const support::GrayPicture before = visibleGlass(panel().glass());
  const support::GrayPicture drawnBefore = drawn();
  const EPD_LandscapeRect rect = {static_cast<std::uint16_t>(row_->visibleHeight / 3), 13, 40, 30};
  Gui_ClearWindows(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, EPD_BLACK);
  Gui_Draw_Str(rect.x + 4, rect.y + 5, "42", &Font20, EPD_TRANSPARENT, EPD_WHITE);
  const std::vector<std::string> said =
      consoleLinesOf([this, rect] { EPD_Panel_Part_Rect_Both(row_, frame_.data(), rect); });
  const support::GrayPicture after = visibleGlass(panel().glass());

  if (row_->partialRefresh == EPD_REFRESH_NONE) {
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "ERR:partial window not sent, no partial refresh known for this panel!\r");
    EXPECT_EQ(after.pixels, before.pixels);
    return;
  }
  EXPECT_EQ(shownKinds().back(), emulator::RefreshKind::Partial);
  EXPECT_EQ(differenceFromExpected(after, drawn(), EPD_TEST_OUTPUT_DIR, name("window")), "");
  int changed = 0;
  int redrawn = 0;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      redrawn += drawnBefore.at(x, y) != after.at(x, y);
      if (after.at(x, y) == before.at(x, y)) continue;
      ++changed;
      EXPECT_TRUE(x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height)
          << "changed outside the window at " << x << ", " << y;
    }
  }
  EXPECT_EQ(changed, redrawn);
  EXPECT_GT(changed, 0);
}

TEST_P(PanelScreenOnGlass, AFastRefreshShowsWhatTheFullOneDoes) {
  powerOn();
  consoleLinesOf([this] { PanelScreen_Show(row_, frame_.data()); });
  const support::GrayPicture full = visibleGlass(panel().glass());
  powerOn();
  consoleLinesOf([this] {
    EPD_Panel_Init_Fast(row_);
    EPD_Panel_Display_Fast(row_, frame_.data());
  });
  EXPECT_EQ(shownKinds(), std::vector<emulator::RefreshKind>{emulator::RefreshKind::Fast});
  EXPECT_EQ(differenceFromExpected(visibleGlass(panel().glass()), full, EPD_TEST_OUTPUT_DIR,
                                   name("fast")),
            "");
}

// "2.13" as Panel2_13, a test name's letters.
std::string testNameOf(const ::testing::TestParamInfo<std::string> &row) {
  std::string name = "Panel" + row.param;
  for (char &c : name) c = c == '.' ? '_' : c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, PanelScreenOnGlass, ::testing::ValuesIn(panelNames()),
                         testNameOf);

// On the 2.13-inch panel's glass the layout keeps every item where the demo
// draws it.
TEST(PanelScreen, OnTheFixedPanelItIsTheDemosOwnScreen) {
  std::vector<std::uint8_t> demo(kFrameBytes), screen(kFrameBytes);
  Image_Init(demo.data(), kLandscapeHeight, kLandscapeWidth, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  Demo_DrawTestScreen();
  Image_Init(screen.data(), kLandscapeHeight, kLandscapeWidth, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  PanelScreen_Draw(EPD_Panel_Find("2.13"));
  EXPECT_EQ(screen, demo);
}

bool overlap(const ScreenBox &a, const ScreenBox &b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// On every glass, each item lies wholly on it, no text covers another and no
// line runs through a text.
TEST(PanelScreen, EveryItemLiesOnTheGlassClearOfTheTexts) {
  for (const PanelShape &shape : familyShapes()) {
    SCOPED_TRACE(shape.model);
    ScreenItem items[SCREEN_ITEMS];
    PanelScreen_Layout(static_cast<std::uint16_t>(shape.lines),
                       static_cast<std::uint16_t>(shape.columns), shape.model, items);
    for (const ScreenItem &item : items) {
      const ScreenBox box = PanelScreen_Box(&item);
      EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= shape.lines &&
                  box.bottom <= shape.columns)
          << "item at " << item.x << ", " << item.y;
    }
    for (const ScreenItem &text : items) {
      if (text.shape != SCREEN_TEXT) continue;
      const ScreenBox box = PanelScreen_Box(&text);
      for (const ScreenItem &other : items) {
        if (&other == &text) continue;
        if (other.shape == SCREEN_TEXT) {
          EXPECT_FALSE(overlap(box, PanelScreen_Box(&other))) << text.text << ", " << other.text;
        }
        if (other.shape != SCREEN_LINE) continue;
        const int dx = other.xEnd - other.x, dy = other.yEnd - other.y;
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int step = 0; step <= steps; ++step) {
          const int x = other.x + dx * step / std::max(steps, 1);
          const int y = other.y + dy * step / std::max(steps, 1);
          EXPECT_FALSE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
              << "a line through " << text.text << " at " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
