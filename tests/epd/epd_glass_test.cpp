// What epd leaves on the glass: partial windows that undo each other on every
// kind of second memory, pictures up to the glass's edges, every line of a
// text, photos dithered, and an upright picture turned.
#include <gtest/gtest.h>

#include <string>

#include "epd_request.h"
#include "epd_run.h"
#include "frame_conversion.h"
#include "glass_reading.h"
#include "memory_order.h"
#include "panel_emulator.h"
#include "panel_geometry.h"
#include "panel_steps.h"
#include "panel_terms.h"
#include "png_file.h"

namespace {

using namespace tests;

using EpdGlass = EpdRun;

// Where the squares and the texts go: rows on whole bytes, so the windows
// are what was drawn.
constexpr int kSquareX = 100;
constexpr int kSquareY = 40;
constexpr int kSquareSide = 24;

// A window that turns black and then white again must end white, also on a
// panel that leaves its second memory as it was or swaps the two.
TEST_F(EpdGlass, AWindowTurnedBlackThenWhiteEndsWhiteOnEverySecondMemory) {
  flatPicture("black.png", kSquareSide, kSquareSide, 0);
  flatPicture("white.png", kSquareSide, kSquareSide, 255);
  const std::string at = " --at " + std::to_string(kSquareX) + "," + std::to_string(kSquareY);
  struct Pair {
    const char *label;
    std::string first;
    std::string then;
  } pairs[] = {
      {"update", "update black.png" + at, "update white.png" + at},
      {"text", "text HH" + at, "text '  '" + at},
  };
  for (const char *model : {"shown", "untouched", "swap", "ping-pong"}) {
    for (const Pair &pair : pairs) {
      SCOPED_TRACE(std::string(model) + ", " + pair.label);
      const std::string setting = std::string("EPD_EMU_SECOND_MEMORY=") + model;
      ASSERT_EQ(epd("clear", setting).exitCode, 0);
      ASSERT_EQ(epd(pair.first, setting).exitCode, 0);
      ASSERT_LT(whiteShare(landscapeGlass(), kSquareX, kSquareY, kSquareSide, kSquareSide), 0.9)
          << "the first window shows no ink";
      ASSERT_EQ(epd(pair.then, setting).exitCode, 0);
      EXPECT_EQ(whiteShare(landscapeGlass(), kSquareX, kSquareY, kSquareSide, kSquareSide), 1.0);
    }
  }
}

TEST_F(EpdGlass, APictureMayEndAtTheGlasssEdges) {
  // Its top rows black, as every picture of the fixture's.
  picture("corner.png", 40, 21);
  struct Edge {
    const char *at;
    int x;
    int y;  // a pixel of the picture's top row, on the glass's edge
  } edges[] = {
      {"210,0", kLandscapeWidth - 1, 0},
      {"0,101", 0, kGlassRows - 21},
      {"210,101", kLandscapeWidth - 1, kGlassRows - 21},
  };
  for (const Edge &edge : edges) {
    SCOPED_TRACE(edge.at);
    ASSERT_EQ(epd("clear").exitCode, 0);
    const CommandResult run = epd(std::string("update corner.png --at ") + edge.at);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(landscapeGlass().at(edge.x, edge.y), 0);
  }
}

TEST_F(EpdGlass, EveryLineOfATextIsShown) {
  ASSERT_EQ(epd("clear").exitCode, 0);
  // A newline inside the shell's quotes, as $'AB\nCD\nEF' gives it.
  ASSERT_EQ(epd("text 'AB\nCD\nEF' --at 10,16 --font 16").exitCode, 0);
  const support::GrayPicture glass = landscapeGlass();
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    EXPECT_LT(whiteShare(glass, 10, 16 + 16 * line, 22, 16), 0.95) << "no ink on this line";
  }
  EXPECT_EQ(whiteShare(glass, 10, 16 + 16 * 3, 22, 16), 1.0) << "ink below the last line";
}

// A grey picture comes out as dots in the grey's share, as the Python module
// shows it, rather than a threshold's flat black.
TEST_F(EpdGlass, PicturesAreDitheredUnlessAskedOtherwise) {
  flatPicture("grey.png", kLandscapeWidth, kGlassRows, 100);
  ASSERT_EQ(epd("show grey.png").exitCode, 0);
  EXPECT_NEAR(whiteShare(landscapeGlass(), 0, 0, kLandscapeWidth, kGlassRows), 100 / 255.0, 0.02);
  ASSERT_EQ(epd("show grey.png --dither threshold").exitCode, 0);
  EXPECT_EQ(whiteShare(landscapeGlass(), 0, 0, kLandscapeWidth, kGlassRows), 0.0);
}

TEST_F(EpdGlass, APictureTallerThanWideIsTakenUprightUnlessSaidOtherwise) {
  const std::string upright = picture("upright.png", kColumnsOnGlass, kLines);
  const std::string tall = picture("tall.png", 100, 300);
  const std::string lying = picture("lying.png", kLandscapeWidth, kGlassRows);
  struct Case {
    const char *words;
    const std::string *picture;
    imaging::Orientation orientation;
    bool fit;
    int status;
    const char *said;
  } cases[] = {
      {"show upright.png", &upright, imaging::Orientation::Portrait, false, 0, ""},
      {"show upright.png --portrait", &upright, imaging::Orientation::Portrait, false, 0, ""},
      {"show tall.png --fit", &tall, imaging::Orientation::Portrait, true, 0, ""},
      {"show tall.png --fit --landscape", &tall, imaging::Orientation::Landscape, true, 0, ""},
      {"show lying.png", &lying, imaging::Orientation::Landscape, false, 0, ""},
      {"show upright.png --landscape", &upright, imaging::Orientation::Landscape, false, 1,
       "epd show: upright.png is 122 x 250; a frame takes 250 x 122 (or 250 x 128 with the "
       "hidden rows); --portrait takes it drawn upright, --fit scales it\n"},
      {"show lying.png --portrait", &lying, imaging::Orientation::Portrait, false, 1,
       "epd show: lying.png is 250 x 122; a frame takes 122 x 250 (or 128 x 250 with the "
       "hidden columns); --landscape takes it as it lies, --fit scales it\n"},
      {"show tall.png", &tall, imaging::Orientation::Portrait, false, 1,
       "epd show: tall.png is 100 x 300; a frame takes 122 x 250 (or 128 x 250 with the "
       "hidden columns); --fit scales it\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.words);
    ASSERT_EQ(epd("clear").exitCode, 0);
    const CommandResult run = epd(c.words);
    EXPECT_EQ(run.exitCode, c.status);
    if (c.status != 0) {
      EXPECT_EQ(run.output, c.said);
      continue;
    }
    support::GrayPicture art;
    ASSERT_TRUE(support::readGrayPng(*c.picture, art));
    imaging::FrameConversion how = tools::epd::Request{}.conversion;
    how.orientation = c.orientation;
    how.fit = c.fit;
    emulator::panel().powerOn(emulator::Settings{});
    const tools::epd::PanelRecord record = tools::epd::openRecord(imaging::defaultPanel(), false);
    tools::epd::showFrame(*record, imaging::convertToFrame(art, how).bytes,
                          tools::epd::Refresh::Full);
    EXPECT_EQ(glassLeftBehind(), glassFrame());
  }
}

}  // namespace
