// What the board calls ask of the kernel's GPIO and SPI drivers, as the fake
// kernel behind two ordinary files writes it down.
#include <algorithm>
#include <string>
#include <vector>

#include "on_fake_kernel.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

using namespace tests;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using KernelRequests = OnFakeKernel;

TEST_F(KernelRequests, PanelPinsBecomeOutputsStartingHighAndAPulledDownInputWithEdges) {
  setUpPanelPins();
  const std::string as = " as " + ownHolder();
  EXPECT_THAT(kernel_.calls, ElementsAre("chip info",                            //
                                         "request 8 output high" + as,           //
                                         "request 17 output high" + as,          //
                                         "request 25 output high" + as,          //
                                         "request 24 input falling-edges" + as,  //
                                         "reconfigure 24 input falling-edges pull-down"));
}

TEST_F(KernelRequests, WritesAndReadsReachTheTranslatedLinesAndOnlyLevelChangesCostACall) {
  setUpPanelPins();
  // Forget the set-up's calls, so that the list below holds only what the writes and the read
  // cost.
  kernel_.calls.clear();
  digitalWrite(PIN_CS, HIGH);  // already high since it was claimed
  digitalWrite(PIN_CS, LOW);
  digitalWrite(PIN_CS, LOW);
  digitalWrite(PIN_DC, HIGH);
  digitalWrite(PIN_RST, LOW);
  digitalWrite(PIN_CS, HIGH);
  const int busyWhileLow = digitalRead(PIN_BUSY);
  EXPECT_EQ(busyWhileLow, LOW);
  // Seven board calls leave four entries. The first write to chip select, its second LOW and the
  // HIGH on data/command each repeat the level the line already has, so they add nothing.
  EXPECT_THAT(kernel_.calls, ElementsAre("set 8 low", "set 17 low", "set 8 high", "get 24"));
}

TEST_F(KernelRequests, OutputSetUpAgainKeepsTheLevelItWasLeftAt) {
  ASSERT_EQ(wiringPiSetup(), 0);
  pinMode(PIN_RST, OUTPUT);
  digitalWrite(PIN_RST, LOW);
  // The line is already held and low, so this must reconfigure it with its present level. Starting
  // it high again, as the first request does, would change the level of the reset line without any
  // digitalWrite.
  pinMode(PIN_RST, OUTPUT);
  EXPECT_THAT(kernel_.calls, ElementsAre("chip info", "request 17 output high as " + ownHolder(),
                                         "set 17 low", "reconfigure 17 output low"));
}

TEST_F(KernelRequests, ChipSelectHeldByTheSpiDriverIsLeftToItAndSaidOnce) {
  kernel_.heldLines[kChipSelectLine] = kSpiDriverChipSelect;
  ::testing::internal::CaptureStderr();
  setUpPanelPins();
  // Neither write to chip select may show among the calls; the write to data/command after them
  // does, as "set 25 low", which shows that the other lines still work.
  digitalWrite(PIN_CS, HIGH);
  digitalWrite(PIN_CS, LOW);
  digitalWrite(PIN_DC, LOW);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  const std::string as = " as " + ownHolder();
  EXPECT_THAT(kernel_.calls,
              ElementsAre("chip info",                   //
                          "request 8 output high" + as,  //
                          "line info 8",                 //
                          "request 17 output high" + as, "request 25 output high" + as,
                          "request 24 input falling-edges" + as,
                          "reconfigure 24 input falling-edges pull-down",  //
                          "set 25 low"));
  // The capture spans the set-up and both chip-select writes, so a message repeated for each write
  // would fail here.
  EXPECT_THAT(errors, IsOneLine());
  EXPECT_THAT(errors, HasSubstr("wiringPi pin 10 (GPIO 8): held by \"spi0 CS0\""));
  EXPECT_THAT(errors, HasSubstr("chip select is left to it"));
}

TEST_F(KernelRequests, SpiOpensLockedInMode0With8BitWordsAndAnswersATransferOfSeveralBytes) {
  // The fake answers with this byte, which differs from both bytes sent, so an untouched buffer
  // would show.
  kernel_.spiReply = 0x5A;
  ASSERT_GE(wiringPiSPISetup(EPD_SPI_CHANNEL, EPD_SPI_CLOCK_HZ), 0);
  unsigned char bytes[] = {0x24, 0x25};
  EXPECT_EQ(wiringPiSPIDataRW(0, bytes, 2), 2);
  EXPECT_THAT(bytes, ElementsAre(0x5A, 0x5A)) << "the bytes received replace the bytes sent";
  // Both bytes go in one transfer, not one each, and no "chip info" comes first: the SPI set-up
  // here runs without wiringPiSetup.
  EXPECT_THAT(kernel_.calls, ElementsAre("spi mode 0", "spi bits 8", "spi clock 8000000",
                                         "spi transfer 24 25 at 8000000 Hz, 8 bits"));
}

}  // namespace
