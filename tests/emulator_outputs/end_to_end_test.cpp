// The real driver and drawing library on the emulator, with every output on:
// what a logic analyser reads back from the trace is what the driver sent, and
// the picture of the glass shows a drawing the way it was drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "2in13_epd.h"
#include "epd_gui.h"
#include "epd_part_window.h"
#include "external_tool.h"
#include "output_test_support.h"
#include "output_text.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "png_file.h"
#include "transactions.h"
#include "vcd_reading.h"

namespace tests {
namespace {

using namespace emulator;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The full initialisation, a frame, its refresh and deep sleep, byte by byte
// as the controller's command table gives them.
std::vector<Transaction> expectedSequence(const std::vector<std::uint8_t> &frame) {
  return {
      {0x12, {}},
      {0x01, {0xF9, 0x00, 0x00}},
      {0x11, {0x01}},
      {0x44, {0x00, 0x0F}},
      {0x45, {0xF9, 0x00, 0x00, 0x00}},
      {0x3C, {0x05}},
      {0x21, {0x00, 0x80}},
      {0x18, {0x80}},
      {0x4E, {0x00}},
      {0x4F, {0xF9, 0x00}},
      {0x24, frame},
      {0x22, {0xF7}},
      {0x20, {}},
      {0x10, {0x01}},
  };
}

TEST(EndToEnd, TraceDecodesToTheBytesTheDriverSent) {
  EPD_REQUIRE_TOOL(sigrok, "EPD_SIGROK", "sigrok-cli");
  const std::string folder = freshFolder();
  std::vector<std::uint8_t> frame(kFrameBytes, 0xFF);
  // Every 37th byte takes the low byte of its own index (37 at 37, 3 at 259), so a byte out of
  // place shows, which an all-0xFF frame would hide.
  for (std::size_t i = 0; i < frame.size(); i += 37) frame[i] = static_cast<std::uint8_t>(i);

  PanelEmulator &emulator = panel();
  ::testing::internal::CaptureStderr();
  emulator.powerOn(settingsFor(folder, true));
  // Recording has to be on before the driver's first call, or the transactions compared below
  // would lack their beginning.
  emulator.recordBoardCalls(true);
  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_Display(frame.data());
  EPD_DeepSleep();
  emulator.flush();
  ::testing::internal::GetCapturedStderr();

  std::vector<std::string> expectedBytes, recordedBytes;
  std::string expectedDataCommand;
  const std::vector<Transaction> expected = expectedSequence(frame);
  for (const Transaction &sent : expected) {
    expectedBytes.push_back(hexByte(sent.command));
    // One character for each byte sent: 0x01 with its three parameters adds 0111, 0x20 adds a lone
    // 0.
    expectedDataCommand += '0';
    for (std::uint8_t parameter : sent.parameters) expectedBytes.push_back(hexByte(parameter));
    expectedDataCommand.append(sent.parameters.size(), '1');
  }
  EXPECT_EQ(transactionsOf(emulator.boardCalls()), expected);
  for (const BoardCall &call : emulator.boardCalls()) {
    if (call.type != BoardCall::Type::SpiTransfer) continue;
    for (std::uint8_t byte : call.bytes) recordedBytes.push_back(hexByte(byte));
  }

  const std::vector<std::string> decoded = spiBytesBySigrok(sigrok, folder + "/trace.vcd");
  EXPECT_THAT(decoded, ElementsAreArray(expectedBytes));
  // Both sides come from the same run: if this holds while the comparison above fails, the driver
  // sent something else; if this fails, the trace differs from the calls.
  EXPECT_EQ(decoded, recordedBytes);

  const VcdContents trace = readVcd(fileText(folder + "/trace.vcd"));
  ASSERT_EQ(trace.problem, "");
  EXPECT_EQ(trace.levelsAt("DC", trace.byteStarts()), expectedDataCommand);

  ASSERT_EQ(emulator.refreshes().size(), 1u);
  const RefreshRecord &refresh = emulator.refreshes()[0];
  EXPECT_EQ(trace.levelAt("BUSY", (refresh.startNs + refresh.endNs) / 2), '1');
  EXPECT_TRUE(std::filesystem::exists(folder + "/glass-001-full.png"));
}

// The demo's set-up: rotation 90, mirror 1, the full initialisation, a frame.
TEST(EndToEnd, TheGlassPictureShowsADrawingTheWayItWasDrawn) {
  struct Mark {
    std::uint16_t x, y;
  };
  // The last two marks lie off centre, so a flip moves them: mirrored across 250 columns, x 10
  // would land on 239.
  const Mark marks[] = {{0, 0}, {249, 121}, {10, 3}, {200, 100}};
  std::vector<std::uint8_t> frame(kFrameBytes);
  // The drawing calls below take no buffer: they work on the one handed over here, so this comes
  // first and the frame must outlive them.
  Image_Init(frame.data(), kMemoryColumns, kLines, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  for (const Mark &mark : marks) Gui_SetPixel(mark.x, mark.y, EPD_BLACK);

  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  panel().powerOn(settingsFor(folder));
  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_Display(frame.data());
  ::testing::internal::GetCapturedStderr();

  support::GrayPicture picture;
  std::string error;
  ASSERT_TRUE(support::readGrayPng(folder + "/glass-001-full.png", picture, &error)) << error;
  std::vector<std::pair<int, int>> black;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) == 0) black.emplace_back(x, y);
    }
  }
  // The scan goes row by row, so the marks come out by y and then x, not in the order drawn; a
  // stray black pixel fails too.
  EXPECT_EQ(black, (std::vector<std::pair<int, int>>{{0, 0}, {10, 3}, {200, 100}, {249, 121}}));
}

// A base picture, then one window: the window's picture is named partial, the
// log names the window in both terms and the page outlines it.
TEST(EndToEnd, APartialWindowIsNamedInTheLogAndOutlinedOnThePage) {
  std::vector<std::uint8_t> frame(kFrameBytes);
  Image_Init(frame.data(), kMemoryColumns, kLines, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  panel().powerOn(settingsFor(folder));
  EPD_GPIO_Init();
  EPD_HW_Init_GUI();
  EPD_SetRAMValue_BaseMap(frame.data());
  // The rectangle names its last column and row, the window its width and height: 30 to 77 is 48
  // columns, 16 to 39 is 24 rows.
  Gui_Draw_Rectangle(30, 16, 77, 39, EPD_BLACK, EPD_FILLED, 1);
  EPD_Dis_Part_Rect(frame.data(), {30, 16, 48, 24});
  panel().flush();
  ::testing::internal::GetCapturedStderr();

  EXPECT_TRUE(std::filesystem::exists(folder + "/glass-002-partial.png"));
  // Landscape x runs against the lines: 249 - 77 = 172 and 249 - 30 = 219. Rows 16 to 39 fall in
  // bytes 16 / 8 = 2 to 39 / 8 = 4, and 48 lines of 3 bytes make 144.
  EXPECT_THAT(fileText(folder + "/protocol.log"),
              HasSubstr("] window written: 0x24 bytes 2-4, lines 172-219 (144 bytes) = "
                        "landscape x 30-77, y 16-39\n"));
  // The outline is given in shares of 250 x 128: 30 / 250 = 12%, 16 / 128 = 12.5%, 48 / 250 =
  // 19.2% and 24 / 128 = 18.75%.
  EXPECT_THAT(fileText(folder + "/index.html"),
              HasSubstr("<img src=\"glass-002-partial.png\" alt=\"glass after refresh 2\">"
                        "<span class=\"window\" style=\"left:12%;top:12.5%;width:19.2%;"
                        "height:18.75%\""));
}

}  // namespace
}  // namespace tests
