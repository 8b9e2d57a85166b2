// epd-image --grey 4 as a user runs it: the array it writes shown by the
// grey layer on the emulated glass, its preview and its drawing back, and
// the words it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "epd_grey.h"
#include "glass_reading.h"
#include "grey_picture.h"
#include "panel_emulator.h"
#include "tool_run.h"

namespace {

using namespace tests;

struct PanelCase {
  const char *panel;
};

class EpdImageGrey : public ::testing::TestWithParam<PanelCase> {};

TEST_P(EpdImageGrey, ItsArrayShowsTheFourBandsAndTheMarkOnTheGlass) {
  // The result is dereferenced unchecked, so each name in the instantiation below has to be one
  // that EPD_Panel_Find knows.
  const EPD_PanelRow &panel = *EPD_Panel_Find(GetParam().panel);
  // The panel's name is part of the folder's, so the two instances do not write over each other's
  // files.
  const std::string folder = scratchFolder(std::string("grey_") + GetParam().panel);
  const std::string picture = folder + "/bands.png";
  ASSERT_TRUE(
      support::writeGrayPng(picture, greyTestPicture(panel.visibleHeight, panel.visibleWidth)));
  // Without -o the array is read from the tool's standard output; the run further down writes it
  // to a file, because to-png takes a path.
  const ToolRun run = runTool({"to-source", picture, "--name", "bands", "--frame", "--grey", "4",
                               "--panel", GetParam().panel});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::uint8_t> frame = arrayBytes(run.out);
  // EPD_Grey_Display gets a bare pointer and no length, so a frame of the wrong size must end the
  // test before it is shown.
  ASSERT_EQ(frame.size(), EPD_Grey_FrameBytes(&panel));

  emulator::panel().powerOn(emulator::Settings(*emulator::findPanel(GetParam().panel)));
  EPD_GPIO_Init();
  ASSERT_EQ(EPD_Grey_Init(&panel, nullptr), EPD_GREY_DONE);
  EPD_Grey_Display(&panel, frame.data());
  EXPECT_EQ(greyPictureProblem(visibleGlass(emulator::panel().glass()), panel.visibleWidth), "");

  // Drawn back, the array is the picture's four greys.
  const std::string source = folder + "/bands.cpp";
  ASSERT_EQ(runTool({"to-source", picture, "--name", "bands", "--frame", "--grey", "4", "--panel",
                     GetParam().panel, "-o", source})
                .status,
            0);
  const std::string back = folder + "/back.png";
  // The frame, grey and panel options are repeated from the first run.
  const ToolRun drawn =
      runTool({"to-png", source, "--frame", "--grey", "4", "--panel", GetParam().panel, back});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  support::GrayPicture backPicture;
  // Stops here if the file cannot be read, so that the check below does not judge an empty
  // picture.
  ASSERT_TRUE(support::readGrayPng(back, backPicture));
  EXPECT_EQ(greyPictureProblem(backPicture, panel.visibleWidth), "");
}

INSTANTIATE_TEST_SUITE_P(Panels, EpdImageGrey,
                         ::testing::Values(PanelCase{"2.13"}, PanelCase{"2.9"}), [](const auto &c) {
                           // Test names may hold only letters, digits and underscores, so the dot
                           // goes: "2.13" becomes Panel213. A panel name without a dot would make
                           // erase throw, as find would return npos.
                           std::string name = c.param.panel;
                           name.erase(name.find('.'), 1);
                           return "Panel" + name;
                         });

TEST(EpdImageGrey, RefusesWhatTheGreyModeCannotShow) {
  const std::string picture = scratchFolder("grey_refused") + "/bands.png";
  // The picture is written properly first, so that the refusals come from the arguments and not
  // from a missing file.
  ASSERT_TRUE(support::writeGrayPng(picture, greyTestPicture(250, 122)));
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"to-source", picture, "--name", "b", "--window", "32x32", "--grey", "4"},
       "epd-image: --grey goes with --frame: the grey mode shows whole frames\n"},
      {{"to-source", picture, "--name", "b", "--frame", "--grey", "16"},
       "epd-image: --grey takes 4, the grey mode's levels, not \"16\"\n"},
  };
  for (const auto &c : cases) {
    const ToolRun run = runTool(c.args);
    // Both the exit status 2 and the whole error text are compared, so a reworded message has to
    // be changed here too.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.error);
  }
}

}  // namespace
