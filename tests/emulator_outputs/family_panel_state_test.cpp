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

using ::testing::HasSubstr;
using tests::familyShapes;
using tests::PanelShape;

// The model has to be one that findPanel knows, as its row is used at once to build the memories
// and the glass.
emulator::PanelSnapshot newPanel(const std::string &model) {
  const emulator::PanelRow &row = *emulator::findPanel(model);
  return {emulator::ImageMemories(*row.controller), emulator::Glass(row)};
}

emulator::PanelSnapshot sampleOf(const PanelShape &shape) {
  emulator::PanelSnapshot snapshot = newPanel(shape.model);
  for (int line = 0; line < shape.lines; ++line) {
    for (int byte = 0; byte < shape.sourceBytes; ++byte) {
      const auto x = static_cast<unsigned>(byte);
      const auto y = static_cast<unsigned>(line);
      snapshot.memories.store(emulator::Ram::Shown, x, y,
                              static_cast<std::uint8_t>(byte * 7 + line));
      snapshot.memories.store(emulator::Ram::Previous, x, y,
                              static_cast<std::uint8_t>(byte + line));
    }
  }
  for (std::size_t i = 0; i < snapshot.glass.sources.size(); ++i) {
    // 31 is odd, so 256 bytes in a row all differ: index 9 gives 279, stored as 23.
    snapshot.glass.sources[i] = static_cast<std::uint8_t>(i * 31);
  }
  snapshot.rest = emulator::PanelRest::AsleepKeepingMemory;
  return snapshot;
}

TEST(FamilyPanelState, EachPanelReadsItsOwnFileAndRefusesTheOthers) {
  const std::string folder = tests::freshFolder();
  const std::string path = folder + "/panel-state.bin";
  for (const PanelShape &written : familyShapes()) {
    const emulator::PanelSnapshot left = sampleOf(written);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read; truncating drops what the panel before left in it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << emulator::encodePanelState(left);
    for (const PanelShape &reading : familyShapes()) {
      SCOPED_TRACE(std::string(written.model) + " read as " + reading.model);
      emulator::PanelSnapshot read = newPanel(reading.model);
      std::string why;
      const emulator::PanelStateRead result = emulator::readPanelState(path, read, why);
      if (written.model == std::string(reading.model)) {
        ASSERT_EQ(result, emulator::PanelStateRead::Restored) << why;
        EXPECT_EQ(read.rest, left.rest);
        EXPECT_EQ(read.glass.sources, left.glass.sources);
        const unsigned lastByte = static_cast<unsigned>(written.sourceBytes - 1);
        const unsigned lastLine = static_cast<unsigned>(written.lines - 1);
        // The far corner is the last place sampleOf fills, so it stands for the whole memory: 16
        // bytes by 296 lines, say, would put 15 + 295 = 310 there, kept as 54.
        EXPECT_EQ(read.memories.at(emulator::Ram::Previous, lastByte, lastLine),
                  left.memories.at(emulator::Ram::Previous, lastByte, lastLine));
      } else {
        EXPECT_EQ(result, emulator::PanelStateRead::Unusable);
        // The reason starts without a subject because the message a run prints puts the file's
        // path in front of it.
        EXPECT_EQ(why, std::string("is for the ") + written.model + " panel, not the " +
                           reading.model + " (EPD_EMU_MODEL)");
      }
    }
  }
}

// The program's run, as a person runs it: its output and its stderr.
std::string runAs(const std::string &model, const std::string &folder, const char *what) {
  // Beside the folder, not in it, so the capture is not among the run's outputs; each run
  // overwrites it, and the text returned is that run's alone.
  const std::string stderrPath = folder + ".stderr";
  // The model goes in twice and has to agree: the variable sets the emulator's panel, the argument
  // the shape the program writes. The quotes let the paths hold spaces.
  const std::string command = "EPD_EMU_MODEL=" + model + " EPD_EMU_OUTPUT='" + folder +
                              "' EPD_EMU_PACING=instant " + EPD_TEST_EMULATOR + " " +
                              EPD_FAMILY_PANEL_PROGRAM + " " + model + " " + what + " 2> '" +
                              stderrPath + "'";
  // An ASSERT cannot stand in a function that returns a value. The program exits with 2 for a
  // model it does not know, which fails here.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return tests::fileText(stderrPath);
}

TEST(FamilyPanelState, ARunOnTheSamePanelKeepsItAndARunOnAnotherRefusesIt) {
  const std::string folder = tests::freshFolder();
  const std::string state = folder + "/panel-state.bin";
  const std::string first = runAs("2.9", folder, "picture");
  EXPECT_THAT(first, HasSubstr("epd-emulator: output in " + folder +
                               "/, pacing instant, link kernel-cs, panel 2.9\n"));
  EXPECT_EQ(tests::linesOf(tests::fileText(folder + "/protocol.log")).front(),
            "[   0.000000 s] panel 2.9: the 2.9-inch 128 x 296 glass on the 176x296 controller "
            "(EPD_EMU_MODEL)");
  EXPECT_THAT(tests::fileText(folder + "/index.html"),
              HasSubstr("The 2.9-inch 128 x 296 glass on the 176x296 controller "
                        "(<code>EPD_EMU_MODEL=2.9</code>)"));
  const std::string left = tests::fileText(state);
  // Without this, two empty files would pass the byte comparison below.
  ASSERT_FALSE(left.empty());

  EXPECT_THAT(runAs("2.9", folder, "nothing"),
              HasSubstr("epd-emulator: the panel as the last run left it (" + state + ")\n"));
  // All but the file's last twelve bytes: when the run ended, and the checksum.
  constexpr std::size_t kRunEndAndChecksum = 8 + 4;
  const std::string keptAfter = tests::fileText(state);
  ASSERT_EQ(keptAfter.size(), left.size());
  EXPECT_EQ(keptAfter.substr(0, keptAfter.size() - kRunEndAndChecksum),
            left.substr(0, left.size() - kRunEndAndChecksum))
      << "the next run leaves the panel as it found it";

  EXPECT_THAT(runAs("2.66", folder, "nothing"),
              HasSubstr("epd-emulator: " + state +
                        " is for the 2.9 panel, not the 2.66 (EPD_EMU_MODEL); starting from a "
                        "new panel\n"));
  // The run that refused the file still saves its own panel there, so the 2.9 panel's state is
  // replaced.
  EXPECT_NE(tests::fileText(state), left);
}

}  // namespace
