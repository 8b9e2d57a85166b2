// Each refresh names the windows written into memory since the last refresh
// that displayed, in memory and in landscape terms, and the log names each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_driving.h"
#include "panel_emulator.h"

namespace {

using namespace tests;
using emulator::panel;
using emulator::Ram;

// A window as the partial writes send it after a reset pulse (lines increasing).
void writeWindow(std::uint8_t memory, std::uint8_t firstByte, std::uint8_t lastByte,
                 std::uint16_t firstLine, std::uint16_t lastLine, std::size_t bytes) {
  const auto low = [](std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
  const auto high = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
  command(0x44, {firstByte, lastByte});
  command(0x45, {low(firstLine), high(firstLine), low(lastLine), high(lastLine)});
  command(0x4E, {firstByte});
  command(0x4F, {low(firstLine), high(firstLine)});
  command(memory);
  dataBytes(std::vector<std::uint8_t>(bytes, 0x00));
}

void refresh(std::uint8_t sequence) {
  command(0x22, {sequence});
  command(0x20);
  waitWhileBusy();
}

std::vector<std::string> windowLines() {
  std::vector<std::string> lines;
  for (const emulator::LogLine &line : panel().protocolLog()) {
    if (line.text.rfind("window written: ", 0) == 0) lines.push_back(line.text);
  }
  return lines;
}

MATCHER_P6(IsWindow, memory, firstByte, lastByte, firstLine, lastLine, bytes, "") {
  return arg.memory == memory && arg.firstByte == firstByte && arg.lastByte == lastByte &&
         arg.firstLine == firstLine && arg.lastLine == lastLine && arg.bytes == bytes;
}

TEST(WrittenWindows, EachRefreshNamesTheWindowsWrittenSinceTheLastOneThatDisplayed) {
  powerOnAndSetUp();
  resetPulse();
  waitWhileBusy();
  refresh(0xB1);  // loads a waveform, displays nothing
  // A memory command with no bytes after it stores nothing.
  writeWindow(0x24, 0, 3, 0, 9, 0);
  writeWindow(0x26, 0, 3, 0, 9, 0);
  writeWindow(0x24, 8, 15, 100, 131, 256);
  refresh(0xB1);
  // Half the window only: the record is what was stored, not the window set.
  writeWindow(0x26, 0, 1, 245, 254, 10);
  // Lines past the glass still hold bytes.
  writeWindow(0x24, 2, 2, 260, 269, 10);
  refresh(0xFF);
  refresh(0xFF);

  const auto &refreshes = panel().refreshes();
  ASSERT_EQ(refreshes.size(), 4u);
  EXPECT_THAT(refreshes[0].windows, testing::IsEmpty());
  EXPECT_THAT(refreshes[1].windows, testing::IsEmpty()) << "left to the next display";
  EXPECT_THAT(refreshes[2].windows,
              testing::ElementsAre(IsWindow(Ram::Shown, 8, 15, 100, 131, 256u),
                                   IsWindow(Ram::Previous, 0, 1, 245, 249, 10u),
                                   IsWindow(Ram::Shown, 2, 2, 260, 269, 10u)));
  EXPECT_THAT(refreshes[3].windows, testing::IsEmpty());
  EXPECT_THAT(windowLines(),
              testing::ElementsAre(
                  "window written: 0x24 bytes 8-15, lines 100-131 (256 bytes) = landscape x "
                  "118-149, y 64-127",
                  "window written: 0x26 bytes 0-1, lines 245-249 (10 bytes) = landscape x 0-4, "
                  "y 0-15",
                  "window written: 0x24 bytes 2, lines 260-269 (10 bytes) = off the glass"));
}

}  // namespace
