// The protocol log: one line per command with its parameters, one per busy
// period, long runs summarised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_driving.h"
#include "panel_emulator.h"
#include "patterns.h"

namespace {

using namespace tests;
using emulator::panel;

// Sends command streams to the emulated controller and compares the text of its protocol log, or
// of its warnings, with what is expected. This helper copies the log's lines from a given index
// on, so a test can note the log's length after set-up and look only at what its own commands
// added. The other tests check that the lines' times never run backwards, and what becomes of
// parameter runs of the wrong length.
std::vector<std::string> logSince(std::size_t first) {
  std::vector<std::string> lines;
  const auto &log = panel().protocolLog();
  for (std::size_t i = first; i < log.size(); ++i) lines.push_back(log[i].text);
  return lines;
}

TEST(ProtocolLog, NamesEachCommandWithItsParametersAndEachBusyPeriod) {
  powerOnAndSetUp();
  waitWhileBusy();
  const std::size_t first = panel().protocolLog().size();

  command(0x12);
  // Without this wait the commands below would be dropped, as the controller ignores bytes during
  // a software reset.
  waitWhileBusy();
  command(0x01, {0xF9, 0x00, 0x00});
  command(0x11, {0x01});
  command(0x44, {0x00, 0x0F});
  command(0x45, {0xF9, 0x00, 0x00, 0x00});
  command(0x3C, {0x05});
  command(0x21, {0x00, 0x80});
  command(0x18, {0x80});
  command(0x1A, {0x64, 0x00});
  command(0x4E, {0x00});
  command(0x4F, {0xF9, 0x00});
  std::vector<std::uint8_t> frame = filledFrame(0xFF);
  // The log prints only the first eight bytes of a long run, so two marks at the start show that
  // it prints the real data in order.
  frame[0] = 0x12;
  frame[1] = 0x34;
  command(0x24);
  dataBytes(frame);
  command(0x22, {0xF7});
  command(0x20);
  waitWhileBusy();
  command(0x10, {0x01});

  // Numbers of two bytes go low byte first, and the gate count is sent less one: F9 00 is 249,
  // told as 250 lines. The window's 16 bytes by 250 lines give the 4000 bytes. In landscape the
  // lines become x, and 16 bytes of 8 pixels become y 0-127. The charge is told twice over, as 3.6
  // mC make 1 uAh: 15.045 / 3.6 = 4.18.
  const std::vector<std::string> expected = {
      "0x12 software reset",
      "busy for 10.000 ms: software reset",
      "0x01 driver output control: F9 00 00 (250 gate lines)",
      "0x11 data entry mode: 01 (X increases, Y decreases, X first)",
      "0x44 RAM X window: 00 0F (bytes 0 to 15)",
      "0x45 RAM Y window: F9 00 00 00 (lines 249 to 0)",
      "0x3C border waveform: 05",
      "0x21 display update control 1: 00 80 (sources S8 to S167)",
      "0x18 temperature sensor: 80 (internal sensor)",
      "0x1A write temperature register: 64 00 (100 degrees C)",
      "0x4E RAM X counter: 00 (byte 0)",
      "0x4F RAM Y counter: F9 00 (line 249)",
      "0x24 write RAM (shown): 4000 bytes: 12 34 FF FF FF FF FF FF ...",
      "window written: 0x24 bytes 0-15, lines 0-249 (4000 bytes) = landscape x 0-249, y 0-127",
      "0x22 display update control 2: F7 (full refresh)",
      "0x20 master activation",
      "busy for 3500.000 ms: full refresh (0x22 F7)",
      "energy estimate: this activation draws 15.045 mC (4.18 uAh); 15.046 mC (4.18 uAh) since "
      "power-on",
      "0x10 deep sleep mode: 01 (mode 1, memories kept)",
  };
  EXPECT_EQ(logSince(first), expected);
  EXPECT_TRUE(panel().warnings().empty());
}

TEST(ProtocolLog, TimesFollowTheClock) {
  powerOnAndSetUp();
  waitWhileBusy();
  command(0x4E, {0x00});
  const std::uint64_t before = panel().nowNs();
  command(0x4F, {0x00, 0x00});

  const emulator::LogLine &last = panel().protocolLog().back();
  // Strictly later, because sending the command itself takes time on the emulated clock.
  EXPECT_GT(last.atNs, before);
  EXPECT_LE(last.atNs, panel().nowNs());
  for (std::size_t i = 1; i < panel().protocolLog().size(); ++i) {
    // Neighbours may share a time but never go back.
    EXPECT_LE(panel().protocolLog()[i - 1].atNs, panel().protocolLog()[i].atNs);
  }
}

TEST(ProtocolLog, ShortAndOverlongParameterRunsAreReported) {
  powerOnAndSetUp();
  waitWhileBusy();
  command(0x44, {0x01});              // one of two
  command(0x4E, {0x02, 0x03, 0x04});  // two too many
  command(0x99, {0x01});

  // A parameter takes effect as it arrives, so the window's start has changed although its end was
  // never sent. For 0x4E the first byte counts and the two surplus ones do not overwrite it.
  EXPECT_EQ(panel().registers().xStart, 0x01);
  EXPECT_EQ(panel().registers().xCounter, 0x02);
  std::vector<std::string> warnings;
  for (const auto &w : panel().warnings()) warnings.push_back(w.text);
  // The two surplus bytes share one warning with a count. The byte after 0x99 is not added to it,
  // as the unknown command has a warning of its own.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "0x44 ended after 1 of its 2 parameters",
                          "parameter ignored: more than the command takes (2 times)",
                          "unknown command 0x99: its parameters are ignored",
                      }));
}

}  // namespace
