// epd on a panel of another row: --panel and EPD_PANEL choose it for every
// command, the option over the variable; its glass's size is what show and
// update take; its record holds only for that row; and a panel without a
// partial refresh is sent no window.
#include <gtest/gtest.h>

#include <string>

#include "epd_run.h"
#include "text_files.h"

namespace {

using namespace epd_test;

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

}  // namespace
