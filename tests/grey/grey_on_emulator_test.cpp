// Grey frames through the C layer on the emulated glass: the test picture's
// four bands and its mark where they were drawn, whether the frame came
// from a grey picture or from two drawn layers; black and white again after.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "2in13_epd.h"
#include "epd_grey.h"
#include "epd_gui.h"
#include "glass_reading.h"
#include "grey_picture.h"
#include "panel_emulator.h"

namespace {

using namespace tests;

const EPD_PanelRow &panel2in13() { return *EPD_Panel_Find("2.13"); }

// The picture is as high as a line is long in memory, bytesPerLine * 8, and not just the visible
// columns: 122 columns take 16 bytes, so 128. EPD_Grey_From_Picture gets no sizes of its own, only
// the panel and two pointers.
std::vector<std::uint8_t> fromPicture(const EPD_PanelRow &panel) {
  const support::GrayPicture picture = greyTestPicture(panel.visibleHeight, panel.bytesPerLine * 8);
  std::vector<std::uint8_t> frame(EPD_Grey_FrameBytes(&panel));
  EPD_Grey_From_Picture(&panel, picture.pixels.data(), frame.data());
  return frame;
}

// The picture drawn as two layers with the drawing library, each pixel black
// in the dark layer for dark grey and black, in the light one for light grey
// and black.
std::vector<std::uint8_t> fromLayers(const EPD_PanelRow &panel) {
  const support::GrayPicture picture = greyTestPicture(panel.visibleHeight, panel.bytesPerLine * 8);
  const std::size_t plane = EPD_Panel_FrameBytes(&panel);
  std::vector<std::uint8_t> dark(plane), light(plane);
  // Image_Init points the drawing library's one global record at the given layer, so a layer has
  // to be finished before the next is begun.
  const auto draw = [&](std::vector<std::uint8_t> &layer, int level) {
    // The quarter turn makes the drawing area visibleHeight wide and bytesPerLine * 8 high, the
    // size of the picture, so x and y carry over unchanged.
    Image_Init(layer.data(), static_cast<uint16_t>(panel.bytesPerLine * 8), panel.visibleHeight,
               EPD_ROTATE_90, EPD_WHITE);
    // The vectors start as zeros, which is black in this library, so each layer must be cleared to
    // white before its black pixels are set.
    Gui_Clear(EPD_WHITE);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        // Grey 0 gives 3, 85 gives 2, 170 gives 1 and 255 gives 0. The index is then used as two
        // bits, one for each layer: black, 3, is drawn in both, and white in neither. This needs
        // EPD_GREY_LIGHT to be 1 and EPD_GREY_DARK to be 2.
        const int index = 3 - picture.at(x, y) / 85;  // 0 white .. 3 black
        if (index & level)
          Gui_SetPixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y), EPD_BLACK);
      }
    }
  };
  draw(dark, EPD_GREY_DARK);
  draw(light, EPD_GREY_LIGHT);
  std::vector<std::uint8_t> frame(EPD_Grey_FrameBytes(&panel));
  EPD_Grey_From_Layers(&panel, dark.data(), light.data(), frame.data());
  return frame;
}

// A panel together with the function that builds its frame, so that both ways of making a frame go
// through the same test.
struct FrameCase {
  const char *name;
  const char *panel;
  std::vector<std::uint8_t> (*frame)(const EPD_PanelRow &);
};

class GreyOnGlass : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GreyOnGlass, ShowsTheFourBandsAndTheMarkWhereDrawn) {
  const EPD_PanelRow &panel = *EPD_Panel_Find(GetParam().panel);
  // The emulator is powered on as the same panel that the C layer is told to drive, and before the
  // pins are set up.
  emulator::panel().powerOn(emulator::Settings(*emulator::findPanel(GetParam().panel)));
  EPD_GPIO_Init();
  ASSERT_EQ(EPD_Grey_Init(&panel, nullptr), EPD_GREY_DONE);
  // The frame is a temporary that lives until the end of this statement, so its pointer holds for
  // the length of the call and no longer.
  EPD_Grey_Display(&panel, GetParam().frame(panel).data());
  EXPECT_EQ(greyPictureProblem(visibleGlass(emulator::panel().glass()), panel.visibleWidth), "");
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(emulator::panel().warnings().empty()) << emulator::panel().warnings().front().text;
}

INSTANTIATE_TEST_SUITE_P(Frames, GreyOnGlass,
                         ::testing::Values(FrameCase{"GreyPicture", "2.13", fromPicture},
                                           FrameCase{"DrawnLayers", "2.13", fromLayers},
                                           FrameCase{"OtherPanel", "2.9", fromPicture},
                                           FrameCase{"OtherController", "1.54", fromPicture}),
                         [](const auto &c) { return std::string(c.param.name); });

TEST(GreyOnGlass, AFullRefreshAfterTheExitShowsBlackAndWhiteFromTheOneTimeMemory) {
  const EPD_PanelRow &panel = panel2in13();
  emulator::panel().powerOn(emulator::Settings{});
  EPD_GPIO_Init();
  EPD_Grey_Init(&panel, nullptr);
  EPD_Grey_Display(&panel, fromPicture(panel).data());
  // The exit has to come between the grey frame and the plain one, as the test is about what the
  // panel does once grey mode is left.
  EPD_Grey_Exit(&panel);
  std::vector<std::uint8_t> half(EPD_Panel_FrameBytes(&panel), 0xFF);
  // The first half of the bytes is the first half of the panel's lines: with 250 lines of 16
  // bytes, 2000 bytes blacken 125 lines. On the glass picture, which lies on its side, those lines
  // are the left half.
  for (std::size_t i = 0; i < half.size() / 2; ++i) half[i] = 0x00;
  EPD_Panel_Display(&panel, half.data());
  const support::GrayPicture glass = visibleGlass(emulator::panel().glass());
  for (int y = 0; y < panel.visibleWidth; ++y) {
    for (int x = 0; x < glass.width; ++x) {
      // An assertion rather than an expectation, so a wrong picture reports its first bad pixel
      // and not thousands.
      ASSERT_EQ(glass.at(x, y), x < glass.width / 2 ? 0 : 255) << x << ", " << y;
    }
  }
  EXPECT_TRUE(emulator::panel().warnings().empty()) << emulator::panel().warnings().front().text;
}

TEST(GreyOnGlass, BlackAndWhiteAloneThroughOurWaveformSettleWithoutAWarning) {
  const EPD_PanelRow &panel = panel2in13();
  emulator::panel().powerOn(emulator::Settings{});
  EPD_GPIO_Init();
  EPD_Grey_Init(&panel, nullptr);
  // The picture has one byte for each pixel and the frame eight pixels to a byte, hence the factor
  // of 8.
  std::vector<std::uint8_t> greys(EPD_Panel_FrameBytes(&panel) * 8, 255);
  for (std::size_t i = 0; i < greys.size() / 2; ++i) greys[i] = 0;
  std::vector<std::uint8_t> frame(EPD_Grey_FrameBytes(&panel));
  EPD_Grey_From_Picture(&panel, greys.data(), frame.data());
  EPD_Grey_Display(&panel, frame.data());
  EXPECT_TRUE(emulator::panel().warnings().empty()) << emulator::panel().warnings().front().text;
}

TEST(GreyOnGlass, APanelWithoutTheTableIsRefusedWithOneLine) {
  emulator::panel().powerOn(emulator::Settings{});
  EPD_GPIO_Init();
  // The start-up above may already have logged something, so the log is compared with its length
  // at this point and not with zero.
  const std::size_t before = emulator::panel().protocolLog().size();
  EXPECT_EQ(EPD_Grey_Init(EPD_Panel_Find("4.2"), nullptr), EPD_GREY_PANEL_WITHOUT_TABLE);
  EXPECT_EQ(emulator::panel().protocolLog().size(), before);
}

}  // namespace
