// A command stream written by hand after the way independent drivers for
// this controller class drive it: a software reset, their own window with X
// and Y increasing, both memories written, then power on, a full refresh
// that leaves the power on, a partial refresh of one area, power off and deep
// sleep, each as an activation of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glass_reading.h"
#include "panel_driving.h"
#include "panel_emulator.h"
#include "patterns.h"

namespace {

using namespace tests;
using emulator::panel;
using emulator::RefreshKind;

void window(std::uint8_t firstByte, std::uint8_t lastByte, std::uint8_t firstLine,
            std::uint8_t lastLine) {
  command(0x44, {firstByte, lastByte});
  command(0x45, {firstLine, 0x00, lastLine, 0x00});
  command(0x4E, {firstByte});
  command(0x4F, {firstLine, 0x00});
}

TEST(OtherDriverStream, ShowsItsPicturesWithoutAWarning) {
  powerOnAndSetUp();
  resetPulse();
  waitWhileBusy();
  command(0x12);
  waitWhileBusy();
  command(0x01, {0xF9, 0x00, 0x00});
  command(0x11, {0x03});
  window(0x00, 0x0F, 0x00, 0xF9);
  command(0x3C, {0x05});
  command(0x21, {0x00, 0x80});
  command(0x18, {0x80});
  waitWhileBusy();

  // White with one black byte: line 100, bytes 7 (lines run from 0 upwards).
  std::vector<std::uint8_t> frame = filledFrame(kWhite);
  frame[frameOffset(100, 7)] = kBlack;
  for (const std::uint8_t ram : {std::uint8_t{0x24}, std::uint8_t{0x26}}) {
    window(0x00, 0x0F, 0x00, 0xF9);
    command(ram);
    dataBytes(frame);
  }
  activate(0xF8);
  activate(0xF4);
  const emulator::Glass afterFull = panel().glass();

  // Bytes 2 to 5 of lines 10 to 29 turn black.
  window(0x02, 0x05, 0x0A, 0x1D);
  command(0x24);
  dataBytes(std::vector<std::uint8_t>(4 * 20, kBlack));
  activate(0xFC);
  activate(0x83);
  command(0x10, {0x01});

  EXPECT_EQ(afterFull.sources[glassOffset(100, 7)], kBlack);
  EXPECT_EQ(afterFull.sources[glassOffset(10, 2)], kWhite);
  EXPECT_EQ(glassByte(10, 2), kBlack);
  EXPECT_EQ(glassByte(29, 5), kBlack);
  EXPECT_EQ(glassByte(30, 2), kWhite);
  EXPECT_EQ(glassByte(10, 6), kWhite);
  EXPECT_EQ(glassByte(100, 7), kBlack);

  struct Expected {
    RefreshKind kind;
    const char *name;
    bool displayed;
    std::uint64_t busyMs;
  };
  const Expected expected[] = {
      // It loads the waveform too, inside the power on's measured time.
      {RefreshKind::PowerOn, "power on", false, 95},
      {RefreshKind::Full, "full refresh, power stays on", true, 3500 - 95 - 140},
      {RefreshKind::Partial, "partial refresh, power stays on", true, 690 - 95 - 140},
      {RefreshKind::PowerOff, "power off", false, 140},
  };
  const std::vector<emulator::RefreshRecord> &records = panel().refreshes();
  ASSERT_EQ(records.size(), 4u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(records[i].kind, expected[i].kind);
    EXPECT_EQ(records[i].name, expected[i].name);
    EXPECT_EQ(records[i].displayed, expected[i].displayed);
    EXPECT_EQ(records[i].endNs - records[i].startNs, expected[i].busyMs * kMs);
  }
  std::vector<std::string> activations;
  for (const emulator::LogLine &line : panel().protocolLog()) {
    if (line.text.rfind("0x22", 0) == 0 || line.text.rfind("busy for", 0) == 0) {
      activations.push_back(line.text);
    }
  }
  const std::vector<std::string> expectedLog = {
      "busy for 10.000 ms: leaving hardware reset",
      "busy for 10.000 ms: software reset",
      "0x22 display update control 2: F8 (power on)",
      "busy for 95.000 ms: power on (0x22 F8)",
      "0x22 display update control 2: F4 (full refresh, power stays on)",
      "busy for 3265.000 ms: full refresh, power stays on (0x22 F4)",
      "0x22 display update control 2: FC (partial refresh, power stays on)",
      "busy for 455.000 ms: partial refresh, power stays on (0x22 FC)",
      "0x22 display update control 2: 83 (power off)",
      "busy for 140.000 ms: power off (0x22 83)",
  };
  EXPECT_EQ(activations, expectedLog);
  // The frames written before power on are shown, and named, by the refresh.
  EXPECT_TRUE(records[0].windows.empty());
  ASSERT_EQ(records[1].windows.size(), 2u);
  EXPECT_EQ(records[1].windows[1].memory, emulator::Ram::Previous);
  ASSERT_EQ(records[2].windows.size(), 1u);
  EXPECT_EQ(records[2].windows[0].firstByte, 2);
  EXPECT_EQ(records[2].windows[0].lastLine, 29);
  EXPECT_EQ(records[1].glass.sources, afterFull.sources);
  EXPECT_EQ(records[3].glass.sources, panel().glass().sources);
  EXPECT_EQ(panel().state(), emulator::ControllerState::DeepSleep);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

}  // namespace
