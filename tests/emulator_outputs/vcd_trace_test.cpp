// trace.vcd: the lines at bit level, in SPI mode 0, as a logic analyser reads
// them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "external_tool.h"
#include "output_test_support.h"
#include "vcd_reading.h"

namespace tests {
namespace {

using namespace emulator;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr std::uint32_t k8MHz = 8000000;

// A command byte is sent with DC low, a data byte with DC high.
struct FramedByte {
  bool command;
  std::uint8_t value;
};

// One byte framed the way the driver frames every byte, from atNs on; returns
// when the frame ends.
std::uint64_t sendFramed(Outputs &outputs, std::uint64_t atNs, FramedByte byte) {
  // Before the first byte CS has no known level, so it is raised here to give the frame a real
  // falling edge; for later bytes it is already high.
  outputs.lineChanged(atNs, Line::ChipSelect, true);
  outputs.lineChanged(atNs + 100, Line::ChipSelect, false);
  outputs.lineChanged(atNs + 200, Line::DataCommand, !byte.command);
  outputs.spiByte(atNs + 300, byte.value, k8MHz);
  // At 8 MHz eight bits take 1000 ns, so the byte occupies +300 to +1300 and CS rises 100 ns after
  // its last clock edge.
  outputs.lineChanged(atNs + 1400, Line::ChipSelect, true);
  return atNs + 1500;
}

// Sends the bytes back to back from t = 5000 ns and returns the trace's path. The inner block
// destroys Outputs first, so callers read a finished file.
std::string traceOf(const std::vector<FramedByte> &bytes, std::string *folderOut = nullptr) {
  const std::string folder = freshFolder();
  {
    Outputs outputs(settingsFor(folder, true));
    std::uint64_t at = 5000;
    for (const FramedByte &byte : bytes) at = sendFramed(outputs, at, byte);
  }
  if (folderOut) *folderOut = folder;
  return folder + "/trace.vcd";
}

const std::vector<FramedByte> kCommandsAndData = {
    {true, 0x22},  {false, 0xF7}, {true, 0x20},  {true, 0x4F},
    {false, 0xF9}, {false, 0x00}, {false, 0xA5},
};

TEST(VcdTrace, SigrokDecodesExactlyTheBytesSent) {
  EPD_REQUIRE_TOOL(sigrok, "EPD_SIGROK", "sigrok-cli");
  // The decoder is given only clock, data and CS, so command and data bytes come out alike; the DC
  // level is checked in the next test.
  EXPECT_THAT(spiBytesBySigrok(sigrok, traceOf(kCommandsAndData)),
              ElementsAre("22", "F7", "20", "4F", "F9", "00", "A5"));
}

TEST(VcdTrace, DataCommandLevelDuringEachByte) {
  const VcdContents trace = readVcd(fileText(traceOf(kCommandsAndData)));
  ASSERT_EQ(trace.problem, "");
  // One digit per byte sent, sampled at its first rising clock edge: 0 for the commands 22, 20 and
  // 4F, 1 for the four data bytes.
  EXPECT_EQ(trace.levelsAt("DC", trace.byteStarts()), "0100111");
}

TEST(VcdTrace, StandardHeaderWithInitialLevels) {
  // With no bytes sent, no line is ever driven: CS, DC, RST and BUSY start as unknown, while the
  // clock and data lines start low.
  const VcdContents trace = readVcd(fileText(traceOf({})));
  ASSERT_EQ(trace.problem, "");
  EXPECT_EQ(trace.timescale, "1 ns");
  EXPECT_EQ(
      trace.initial,
      (std::map<std::string, char>{
          {"BUSY", 'x'}, {"CS", 'x'}, {"DC", 'x'}, {"MOSI", '0'}, {"RST", 'x'}, {"SCLK", '0'}}));
}

// Rising edge k falls at 1000 + (2k + 1) half periods, rounded from the exact time. At 8 MHz that
// gives 1062.5, written as 1063, then 1187.5, written as 1188; adding up rounded half periods of
// 63 ns would drift to 1189 by the second edge.
TEST(VcdTrace, ModeZeroTimingAtTheBytesClock) {
  struct Case {
    std::uint32_t clockHz;
    std::vector<std::uint64_t> risingEdges;
    std::uint64_t lastFallingEdge;
  };
  // A byte from t = 1000 ns; 8 MHz has a 62.5 ns half period, which the 1 ns
  // timescale rounds.
  const Case cases[] = {
      {k8MHz, {1063, 1188, 1313, 1438, 1563, 1688, 1813, 1938}, 2000},
      {1000000, {1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500}, 9000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("clock " + std::to_string(c.clockHz) + " Hz");
    const std::string folder = freshFolder();
    {
      Outputs outputs(settingsFor(folder, true));
      outputs.lineChanged(500, Line::ChipSelect, false);
      outputs.spiByte(1000, 0xB4, c.clockHz);
    }
    const VcdContents trace = readVcd(fileText(folder + "/trace.vcd"));
    ASSERT_EQ(trace.problem, "");
    const std::vector<std::uint64_t> rising = trace.timesOf("SCLK", '1');
    EXPECT_THAT(rising, ElementsAreArray(c.risingEdges));
    EXPECT_EQ(trace.timesOf("SCLK", '0').back(), c.lastFallingEdge);

    // 0xB4 is 1011 0100 with the highest bit first; it reads differently backwards, so a reversed
    // bit order would fail here.
    EXPECT_EQ(trace.levelsAt("MOSI", rising), "10110100");
    // Data changes only while the clock is low, never on a rising edge.
    for (std::uint64_t change : trace.timesOf("MOSI", '0'))
      EXPECT_EQ(trace.levelAt("SCLK", change), '0');
    // levelAt includes changes stamped at the same instant, so a data change that coincides with a
    // falling edge passes and one that coincides with a rising edge fails.
    for (std::uint64_t change : trace.timesOf("MOSI", '1'))
      EXPECT_EQ(trace.levelAt("SCLK", change), '0');
  }
}

// A byte or a line change stamped while an earlier byte is still clocking out
// must not make the file step back in time, nor cut that byte short.
TEST(VcdTrace, EventsStampedBeforeTheByteEndsComeAfterIt) {
  const std::string folder = freshFolder();
  {
    Outputs outputs(settingsFor(folder, true));
    outputs.lineChanged(500, Line::ChipSelect, false);
    outputs.spiByte(1000, 0xF0, k8MHz);
    // The first byte runs from 1000 to 2000 ns, so this one is held back until 2000 and its first
    // rising edge comes at 2062.5, written as 2063.
    outputs.spiByte(1500, 0x0F, k8MHz);
    // Stamped inside the first byte but reported after both, so it lands where the second byte
    // ends, at 3000 ns.
    outputs.lineChanged(1200, Line::ChipSelect, true);
  }
  const VcdContents trace = readVcd(fileText(folder + "/trace.vcd"));
  ASSERT_EQ(trace.problem, "");
  const std::vector<std::uint64_t> rising = trace.timesOf("SCLK", '1');
  // Must stop the test on a mismatch, because rising[8] is read next.
  ASSERT_EQ(rising.size(), 16u);
  EXPECT_EQ(rising[8], 2063u);
  EXPECT_EQ(trace.levelsAt("MOSI", rising), "1111000000001111");
  EXPECT_THAT(trace.timesOf("CS", '1'), ElementsAre(3000));
}

TEST(VcdTrace, WrittenOnlyWhenAskedAndOnDiskAfterEachRefresh) {
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder, true));
    outputs.lineChanged(100, Line::Busy, true);
    outputs.lineChanged(900, Line::Busy, false);
    outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 100, 900));
    // Outputs is still open here, so the BUSY fall at 900 can be read only if the refresh put the
    // trace on disk.
    const VcdContents whileOpen = readVcd(fileText(folder + "/trace.vcd"));
    EXPECT_EQ(whileOpen.problem, "");
    EXPECT_THAT(whileOpen.timesOf("BUSY", '0'), ElementsAre(900));
  }
  { Outputs withoutTrace(settingsFor(folder, false)); }
  ::testing::internal::GetCapturedStderr();
  // The first Outputs wrote a trace into this same folder, so its absence shows that a run without
  // tracing does not leave an older run's trace behind.
  EXPECT_FALSE(std::filesystem::exists(folder + "/trace.vcd"));
}

}  // namespace
}  // namespace tests
