// epd on a panel of another row: --panel and EPD_PANEL choose it for every
// command, the option over the variable; its glass's size is what show and
// update take, and on the emulator the panel named is the one emulated; its
// record holds only for that row; and a panel without a partial refresh is
// sent no window.
#include <gtest/gtest.h>

#include <string>

#include "epd_run.h"
#include "glass_reading.h"
#include "png_file.h"
#include "reference_picture.h"
#include "text_files.h"

namespace {

using namespace tests;

using EpdPanels = EpdRun;

// The 2.9-inch panel's glass, landscape (the facts page's 128 x 296).
constexpr int kGlass29Width = 296;
constexpr int kGlass29Height = 128;

TEST_F(EpdPanels, TheOptionOrTheVariableNamesThePanelEveryCommandDrives) {
  picture("glass29.png", kGlass29Width, kGlass29Height);
  picture("glass213.png", 250, 122);
  struct Case {
    const char *words;
    const char *settings;
    int status;
    const char *said;  // the start of epd's own line, or of its report
  } cases[] = {
      {"show glass29.png --panel 2.9", "", 0, ""},
      {"show glass29.png", "EPD_PANEL=2.9", 0, ""},
      {"show glass29.png", "", 1, "epd show: glass29.png is 296 x 128; a frame takes 250 x 122"},
      {"show glass213.png --panel 2.9", "", 1,
       "epd show: glass213.png is 250 x 122; a frame takes 296 x 128; --fit"},
      {"show glass213.png --panel 2.13", "EPD_PANEL=2.9", 0, ""},
      {"show glass213.png --panel 2.13", "EPD_PANEL=bogus", 0, ""},
      {"clear", "EPD_PANEL=bogus", 2,
       "epd clear: EPD_PANEL names \"bogus\"; the panels are 2.13, 2.9, 2.66, 1.54 and 4.2"},
      {"sleep --panel 7.5", "", 2, "epd sleep: --panel takes 2.13, 2.9, 2.66, 1.54 or 4.2"},
      {"image to-source glass29.png --name a --frame", "EPD_PANEL=2.9", 0,
       "// Made by epd-image: epd-image to-source glass29.png --name a --frame --panel 2.9"},
      {"doctor", "EPD_PANEL=1.54", 0,
       "panel 1.54 (200x200 with its partial waveform in its own memory; 200 x 200 landscape, "
       "frames of 5000 bytes), named by EPD_PANEL\n"},
      {"doctor --panel 4.2", "EPD_PANEL=1.54", 0,
       "panel 4.2 (400x300 black and white; 300 x 400 landscape, frames of 15000 bytes), named "
       "by --panel\n"},
      {"doctor", "", 0, "panel 2.13 (122x250 with its partial waveform in its own memory"},
      {"doctor --panel", "", 2, "epd doctor: --panel needs a value"},
      {"doctor --help", "", 0, "Usage: epd doctor [--probe] [--panel NAME]\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " epd " + c.words);
    const EpdStreams run = epdStreams(c.words, c.settings);
    EXPECT_EQ(run.exitCode, c.status) << run.err;
    const std::string &said = c.status == 0 ? run.out : run.err;
    const std::size_t at = c.status == 0 ? 0 : said.find("epd ");
    EXPECT_EQ(said.compare(at == std::string::npos ? 0 : at, std::string(c.said).size(), c.said), 0)
        << said;
  }
}

// A whole picture noted for one row says nothing of the panel as another:
// its frame lies elsewhere in the memories.
TEST_F(EpdPanels, ARecordHoldsOnlyForThePanelItWasShownAs) {
  picture("glass29.png", kGlass29Width, kGlass29Height);
  picture("glass213.png", 250, 122);
  picture("corner.png", 40, 24);
  struct Case {
    const char *show;
    const char *update;
    int status;
  } cases[] = {
      {"show glass29.png --panel 2.9", "update corner.png --at 250,96 --panel 2.9", 0},
      {"show glass29.png --panel 2.9", "update corner.png --at 8,8", 1},
      {"show glass213.png", "text 12 --at 8,8 --panel 2.9", 1},
      {"show glass213.png --panel 2.13", "text 12 --at 8,8", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.show) + ", then " + c.update);
    std::system(("rm -rf '" + folder_ + "/state' '" + output_ + "'").c_str());
    ASSERT_EQ(epd(c.show).exitCode, 0);
    const CommandResult run = epd(c.update);
    EXPECT_EQ(run.exitCode, c.status) << run.output;
    if (c.status == 1) {
      EXPECT_NE(run.output.find("the panel shows no picture this machine put there"),
                std::string::npos)
          << run.output;
    }
  }
}

// The 2.66-inch panel's partial refresh takes a waveform from the host, which
// the driver does not have: update and text say so and send nothing.
TEST_F(EpdPanels, APanelWithoutAPartialRefreshIsSentNoWindow) {
  picture("corner.png", 40, 24);
  ASSERT_EQ(epd("clear --panel 2.66").exitCode, 0);
  for (const char *words : {"update corner.png --at 8,8", "text 12 --at 8,8"}) {
    SCOPED_TRACE(words);
    const std::string before = fileText(output_ + "/protocol.log");
    const CommandResult run = epd(std::string(words) + " --panel 2.66");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("the 2.66-inch panel has no partial refresh the driver knows"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(fileText(output_ + "/protocol.log"), before) << "the panel was sent something";
  }
}

support::GrayPicture readPicture(const std::string &path) {
  support::GrayPicture picture;
  EXPECT_TRUE(support::readGrayPng(path, picture)) << path;
  return picture;
}

void paste(support::GrayPicture &under, const support::GrayPicture &over, int x, int y) {
  for (int row = 0; row < over.height; ++row) {
    for (int column = 0; column < over.width; ++column) {
      under.pixels[static_cast<std::size_t>(y + row) * under.width + x + column] =
          over.at(column, row);
    }
  }
}

struct GlassCase {
  const char *panel;
  const char *naming;  // the words or the setting that name it
  bool byOption;
  int width;  // the glass, landscape, from the facts page
  int height;
};

// Named by the option or the variable, the panel is the one emulated when
// EPD_EMU_MODEL says nothing: a whole picture and a partial update over it
// show on its glass exactly as they are.
TEST_F(EpdPanels, TheNamedPanelsGlassShowsThePictureAndTheUpdate) {
  const GlassCase cases[] = {
      {"2.9", "--panel 2.9", true, 296, 128},
      {"1.54", "EPD_PANEL=1.54", false, 200, 200},
  };
  for (const GlassCase &c : cases) {
    SCOPED_TRACE(c.naming);
    std::system(("rm -rf '" + folder_ + "/state' '" + output_ + "'").c_str());
    const std::string whole = picture("whole.png", c.width, c.height);
    // Rows on whole bytes: the window is the picture, not widened.
    const std::string corner = picture("corner.png", 40, 24);
    const std::string option = c.byOption ? std::string(" ") + c.naming : "";
    const std::string setting = c.byOption ? "" : c.naming;
    const std::string threshold = " --dither threshold";
    ASSERT_EQ(epd("show whole.png" + threshold + option, setting).exitCode, 0);
    support::GrayPicture expected = readPicture(whole);
    EXPECT_EQ(differenceFromExpected(visibleGlass(glassKept(c.panel)), expected, folder_,
                                     std::string("show-") + c.panel),
              "");
    const int x = c.width - 40;
    const int y = c.height - 24;
    ASSERT_EQ(epd("update corner.png --at " + std::to_string(x) + "," + std::to_string(y) +
                      threshold + option,
                  setting)
                  .exitCode,
              0);
    paste(expected, readPicture(corner), x, y);
    EXPECT_EQ(differenceFromExpected(visibleGlass(glassKept(c.panel)), expected, folder_,
                                     std::string("update-") + c.panel),
              "");
  }
}

// An emulator told to be another panel stays that one: the driver's 2.9
// frame on the emulated 2.13 shows as it would on such a wrong panel,
// shifted and cut, and the emulator warns of the lines past its glass.
TEST_F(EpdPanels, AnEmulatedPanelThatIsSetIsNotOverriddenSoAMismatchShows) {
  const std::string whole = picture("whole.png", kGlass29Width, kGlass29Height);
  const EpdStreams run = epdStreams("show whole.png --panel 2.9", "EPD_EMU_MODEL=2.13");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const support::GrayPicture glass = visibleGlass(glassKept());
  EXPECT_EQ(glass.width, 250);
  EXPECT_EQ(glass.height, 122);
  const support::GrayPicture drawn = readPicture(whole);
  int same = 0;
  for (int y = 0; y < glass.height; ++y) {
    for (int x = 0; x < glass.width; ++x) same += glass.at(x, y) == drawn.at(x, y);
  }
  EXPECT_LT(same, glass.width * glass.height) << "the 2.9 frame looks right on a 2.13 glass";
}

}  // namespace
