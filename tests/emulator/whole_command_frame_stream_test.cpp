// A command stream of our own transcription after the way another family of
// drivers for this controller class drives it: chip select held low across a
// whole command and its parameters, the parameters in one transfer; voltages,
// booster and VCOM set by the host; both memories cleared by the automatic
// fill; the temperature register written with its high byte only for the
// fast full refresh; a partial refresh with a waveform of the host's own.
#include <gtest/gtest.h>
#include <wiringPi.h>
#include <wiringPiSPI.h>

#include <string>
#include <vector>

#include "glass_reading.h"
#include "panel_driving.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "panel_wiring.h"
#include "waveform_bytes.h"

namespace {

using emulator::panel;
using emulator::RefreshKind;
using namespace tests;

// One frame: the command byte with data/command low, then every parameter in
// one transfer with it high.
void commandFrame(std::uint8_t code, std::vector<std::uint8_t> parameters = {}) {
  digitalWrite(PIN_CS, LOW);
  digitalWrite(PIN_DC, LOW);
  wiringPiSPIDataRW(EPD_SPI_CHANNEL, &code, 1);
  if (!parameters.empty()) {
    digitalWrite(PIN_DC, HIGH);
    wiringPiSPIDataRW(EPD_SPI_CHANNEL, parameters.data(), static_cast<int>(parameters.size()));
  }
  digitalWrite(PIN_CS, HIGH);
}

void window(std::uint8_t firstByte, std::uint8_t lastByte, std::uint8_t firstLine,
            std::uint8_t lastLine) {
  commandFrame(0x44, {firstByte, lastByte});
  commandFrame(0x45, {firstLine, 0x00, lastLine, 0x00});
  commandFrame(0x4E, {firstByte});
  commandFrame(0x4F, {firstLine, 0x00});
}

TEST(WholeCommandFrameStream, ShowsItsPicturesWithoutAWarning) {
  powerOnAndSetUp();
  resetPulse();
  waitWhileBusy();
  commandFrame(0x12);
  waitWhileBusy();
  commandFrame(0x01, {0xF9, 0x00, 0x00});
  commandFrame(0x11, {0x03});
  commandFrame(0x3C, {0x05});
  commandFrame(0x21, {0x00, 0x80});
  commandFrame(0x18, {0x80});
  commandFrame(0x0C, {0x8B, 0x9C, 0x96, 0x0F});
  commandFrame(0x03, {0x17});
  commandFrame(0x04, {0x41, 0xA8, 0x32});
  commandFrame(0x2C, {0x50});
  commandFrame(0x3F, {0x22});
  commandFrame(0x47, {0xF7});  // white from the first step, steps as large as the memory
  waitWhileBusy();
  commandFrame(0x46, {0xF7});
  waitWhileBusy();

  // One black byte at line 100, byte 7, over the white the fill left.
  window(0x07, 0x07, 100, 100);
  commandFrame(0x24, {kBlack});
  commandFrame(0x7F);
  commandFrame(0x1A, {0x64});  // about 100 degrees: the hot, fast waveform
  commandFrame(0x22, {0xD7});
  commandFrame(0x20);
  waitWhileBusy();
  const emulator::Glass afterFast = panel().glass();

  // Bytes 2 to 5 of lines 10 to 29 turn black by a waveform of the host's own,
  // in which row 2 (0x26 set, 0x24 clear) flashes white, then black, and row
  // 3 the other way round, each phase 4 s at 25 Hz: long enough to saturate.
  using emulator::SourceLevel;
  const WaveformBytes partial = WaveformBytes()
                                    .level(2, 0, 0, SourceLevel::Vsl)
                                    .level(2, 0, 1, SourceLevel::Vsh1)
                                    .level(3, 0, 0, SourceLevel::Vsh1)
                                    .level(3, 0, 1, SourceLevel::Vsl)
                                    .timing(0, {100, 100, 0, 0, 0, 0, 0});
  commandFrame(0x32, partial.bytes());
  window(0x02, 0x05, 10, 29);
  commandFrame(0x24, std::vector<std::uint8_t>(4 * 20, kBlack));
  commandFrame(0x22, {0xCC});
  commandFrame(0x20);
  waitWhileBusy();
  commandFrame(0x22, {0x83});
  commandFrame(0x20);
  waitWhileBusy();
  commandFrame(0x10, {0x01});

  EXPECT_EQ(afterFast.sources[glassOffset(100, 7)], kBlack);
  EXPECT_EQ(afterFast.sources[glassOffset(100, 6)], kWhite);
  EXPECT_EQ(afterFast.sources[glassOffset(10, 2)], kWhite);
  EXPECT_EQ(glassByte(10, 2), kBlack);
  EXPECT_EQ(glassByte(29, 5), kBlack);
  EXPECT_EQ(glassByte(30, 2), kWhite);
  EXPECT_EQ(glassByte(10, 6), kWhite);
  EXPECT_EQ(glassByte(100, 7), kBlack);

  const std::vector<emulator::RefreshRecord> &records = panel().refreshes();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].kind, RefreshKind::Fast);
  EXPECT_EQ(records[0].name, "fast refresh");
  EXPECT_EQ(records[1].kind, RefreshKind::Partial);
  EXPECT_TRUE(records[1].displayed);
  EXPECT_EQ(records[2].kind, RefreshKind::PowerOff);
  // The fills and the byte are what the fast refresh shows.
  ASSERT_EQ(records[0].windows.size(), 3u);
  EXPECT_EQ(records[0].windows[0].memory, emulator::Ram::Shown);
  EXPECT_EQ(records[0].windows[0].bytes, 22u * 296u);
  EXPECT_EQ(records[0].windows[1].memory, emulator::Ram::Previous);

  bool noted = false;
  for (const emulator::LogLine &line : panel().protocolLog()) {
    noted = noted || line.text ==
                         "note: 0x1A with its first parameter only: the temperature register "
                         "holds 0x64F (100.9 degrees C), its low four bits as they were";
  }
  EXPECT_TRUE(noted);
  EXPECT_EQ(panel().state(), emulator::ControllerState::DeepSleep);
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

}  // namespace
