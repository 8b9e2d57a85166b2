// The panel kept between runs is each panel's own: a run leaves its panel as
// it was for the next run on the same panel, and a run on another panel
// refuses it with a line and starts from a new one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "output_test_support.h"
#include "panel_state_file.h"
#include "panel_writer.h"
#include "text_files.h"

namespace {

using epd_test::familyShapes;
using epd_test::PanelShape;
using ::testing::HasSubstr;

epdemu::PanelSnapshot newPanel(const std::string &model) {
  const epdemu::PanelRow &row = *epdemu::findPanel(model);
  return {epdemu::ImageMemories(*row.controller), epdemu::Glass(row)};
}

epdemu::PanelSnapshot sampleOf(const PanelShape &shape) {
  epdemu::PanelSnapshot snapshot = newPanel(shape.model);
  for (int line = 0; line < shape.lines; ++line) {
    for (int byte = 0; byte < shape.sourceBytes; ++byte) {
      const auto x = static_cast<unsigned>(byte);
      const auto y = static_cast<unsigned>(line);
      snapshot.memories.store(epdemu::Ram::Shown, x, y, static_cast<std::uint8_t>(byte * 7 + line));
      snapshot.memories.store(epdemu::Ram::Previous, x, y, static_cast<std::uint8_t>(byte + line));
    }
  }
  for (std::size_t i = 0; i < snapshot.glass.sources.size(); ++i) {
    snapshot.glass.sources[i] = static_cast<std::uint8_t>(i * 31);
  }
  snapshot.rest = epdemu::PanelRest::AsleepKeepingMemory;
  return snapshot;
}

TEST(FamilyPanelState, EachPanelReadsItsOwnFileAndRefusesTheOthers) {
  const std::string folder = epd_test::freshFolder();
  const std::string path = folder + "/panel-state.bin";
  for (const PanelShape &written : familyShapes()) {
    const epdemu::PanelSnapshot left = sampleOf(written);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << epdemu::encodePanelState(left);
    for (const PanelShape &reading : familyShapes()) {
      SCOPED_TRACE(std::string(written.model) + " read as " + reading.model);
      epdemu::PanelSnapshot read = newPanel(reading.model);
      std::string why;
      const epdemu::PanelStateRead result = epdemu::readPanelState(path, read, why);
      if (written.model == std::string(reading.model)) {
        ASSERT_EQ(result, epdemu::PanelStateRead::Restored) << why;
        EXPECT_EQ(read.rest, left.rest);
        EXPECT_EQ(read.glass.sources, left.glass.sources);
        const unsigned lastByte = static_cast<unsigned>(written.sourceBytes - 1);
        const unsigned lastLine = static_cast<unsigned>(written.lines - 1);
        EXPECT_EQ(read.memories.at(epdemu::Ram::Previous, lastByte, lastLine),
                  left.memories.at(epdemu::Ram::Previous, lastByte, lastLine));
      } else {
        EXPECT_EQ(result, epdemu::PanelStateRead::Unusable);
        EXPECT_EQ(why, std::string("is for the ") + written.model + " panel, not the " +
                           reading.model + " (EPD_EMU_MODEL)");
      }
    }
  }
}

// The program's run, as a person runs it: its output and its stderr.
std::string runAs(const std::string &model, const std::string &folder, const char *what) {
  const std::string stderrPath = folder + ".stderr";
  const std::string command = "EPD_EMU_MODEL=" + model + " EPD_EMU_OUTPUT='" + folder +
                              "' EPD_EMU_PACING=instant " + EPD_TEST_EMULATOR + " " +
                              EPD_FAMILY_PANEL_PROGRAM + " " + model + " " + what + " 2> '" +
                              stderrPath + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return epd_test::fileText(stderrPath);
}

TEST(FamilyPanelState, ARunOnTheSamePanelKeepsItAndARunOnAnotherRefusesIt) {
  const std::string folder = epd_test::freshFolder();
  const std::string state = folder + "/panel-state.bin";
  const std::string first = runAs("2.9", folder, "picture");
  EXPECT_THAT(first, HasSubstr("epd-emulator: output in " + folder +
                               "/, pacing instant, link kernel-cs, panel 2.9\n"));
  EXPECT_EQ(epd_test::linesOf(epd_test::fileText(folder + "/protocol.log")).front(),
            "[   0.000000 s] panel 2.9: the 2.9-inch 128 x 296 glass on the 176x296 controller "
            "(EPD_EMU_MODEL)");
  EXPECT_THAT(epd_test::fileText(folder + "/index.html"),
              HasSubstr("The 2.9-inch 128 x 296 glass on the 176x296 controller "
                        "(<code>EPD_EMU_MODEL=2.9</code>)"));
  const std::string left = epd_test::fileText(state);
  ASSERT_FALSE(left.empty());

  EXPECT_THAT(runAs("2.9", folder, "nothing"),
              HasSubstr("epd-emulator: the panel as the last run left it (" + state + ")\n"));
  EXPECT_EQ(epd_test::fileText(state), left) << "the next run leaves the panel as it found it";

  EXPECT_THAT(runAs("2.66", folder, "nothing"),
              HasSubstr("epd-emulator: " + state +
                        " is for the 2.9 panel, not the 2.66 (EPD_EMU_MODEL); starting from a "
                        "new panel\n"));
  EXPECT_NE(epd_test::fileText(state), left);
}

}  // namespace
