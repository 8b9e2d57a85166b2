// The board calls as the panel and a program see them: frames, the SPI
// transfer's results, the virtual clock, pacing and board-call recording.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "panel_driving.h"
#include "panel_emulator.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

using namespace tests;
using emulator::BoardCall;
using emulator::panel;

class BoardCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    powerOnAndSetUp();
    waitWhileBusy();
  }
};

TEST_F(BoardCalls, BytesCountOnlyInsideAChipSelectFrame) {
  digitalWrite(PIN_DC, LOW);
  unsigned char unframed[] = {0x4E, 0x05, 0x4E};
  // Chip select is high here, so all three bytes are refused. They are counted one by one but
  // share a single warning that carries the count.
  wiringPiSPIDataRW(0, unframed, 3);

  EXPECT_EQ(panel().counters().ignoredBytes, 3u);
  ASSERT_EQ(panel().warnings().size(), 1u);
  EXPECT_EQ(panel().warnings()[0].text, "byte ignored: chip select is high (no frame) (3 times)");

  // One frame may carry several bytes; the data/command level at each
  // transfer decides what they are.
  digitalWrite(PIN_CS, LOW);
  // Chip select stays low across both transfers while DC changes between them: 0x44 goes out as a
  // command, and the next two bytes as its data.
  unsigned char commandByte = 0x44;
  wiringPiSPIDataRW(0, &commandByte, 1);
  digitalWrite(PIN_DC, HIGH);
  unsigned char window[] = {0x02, 0x05};
  wiringPiSPIDataRW(0, window, 2);
  digitalWrite(PIN_CS, HIGH);

  EXPECT_EQ(panel().registers().xStart, 0x02);
  EXPECT_EQ(panel().registers().xEnd, 0x05);
}

TEST_F(BoardCalls, ADataByteWithoutACommandChangesNothing) {
  // Taken as a command, 0x11 followed by 0x01 would set the entry mode to 01. The register still
  // holding 0x03 shows that neither byte had an effect.
  data(0x11);
  data(0x01);
  EXPECT_EQ(panel().registers().dataEntryMode, 0x03);
  ASSERT_EQ(panel().warnings().size(), 1u);
  EXPECT_EQ(panel().warnings()[0].text, "data byte ignored: no command before it (2 times)");
}

TEST_F(BoardCalls, TransferReturnsItsLengthAndUndrivenInputOnChannel0Only) {
  unsigned char bytes[] = {0xAA, 0x55, 0xFF};
  // The transfer works in place: what is received replaces what was sent. A caller that wants to
  // send the same bytes again has to fill the buffer anew.
  EXPECT_EQ(wiringPiSPIDataRW(0, bytes, 3), 3);
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(bytes[2], 0x00);

  unsigned char other = 0x4E;
  EXPECT_EQ(wiringPiSPIDataRW(1, &other, 1), -1);
  EXPECT_EQ(wiringPiSPISetup(1, 8000000), -1);
  EXPECT_EQ(wiringPiSPIDataRW(0, nullptr, 4), -1);
  EXPECT_EQ(wiringPiSPIDataRW(0, bytes, -1), -1);
  EXPECT_GE(panel().warnings().size(), 3u);
}

TEST_F(BoardCalls, TransferBeforeSpiSetupSendsNothing) {
  // SetUp has already set up the SPI channel, and this second power-on takes that away again. The
  // byte is then refused before it reaches the panel, so it counts neither as a command nor as an
  // ignored byte.
  panel().powerOn({});
  unsigned char byte = 0x12;
  EXPECT_EQ(wiringPiSPIDataRW(0, &byte, 1), -1);
  EXPECT_EQ(panel().counters().ignoredBytes + panel().counters().commandBytes, 0u);
}

// Eight clock periods on an ideal link, nine on the Pi's SPI controller.
TEST(BoardCallTimes, EachByteTakesTheClockPeriodsOfItsLink) {
  for (const auto &[link, clocks] :
       {std::pair{emulator::Link::Ideal, 8u}, std::pair{emulator::Link::KernelChipSelect, 9u}}) {
    emulator::Settings settings;
    settings.link = link;
    powerOnAndSetUp(settings);
    std::vector<unsigned char> bytes(100, 0xFF);
    const std::uint64_t at8MHz = panel().nowNs();
    wiringPiSPIDataRW(0, bytes.data(), 100);
    const std::uint64_t fastNs = panel().nowNs() - at8MHz;

    wiringPiSPISetup(0, 1000000);
    const std::uint64_t at1MHz = panel().nowNs();
    wiringPiSPIDataRW(0, bytes.data(), 100);
    const std::uint64_t slowNs = panel().nowNs() - at1MHz;

    EXPECT_EQ(slowNs - fastNs, 100u * clocks * (1000 - 125)) << clocks;
  }
}

TEST_F(BoardCalls, DelayAndMillisFollowTheVirtualClock) {
  const unsigned int before = millis();
  const std::uint64_t beforeNs = panel().nowNs();
  delay(2500);
  EXPECT_GE(panel().nowNs() - beforeNs, 2500 * kMs);
  // The clock may pass the requested delay, but by less than one millisecond.
  EXPECT_LT(panel().nowNs() - beforeNs, 2501 * kMs);
  EXPECT_EQ(millis() - before, 2500u);
}

// A busy read in a tight loop moves the clock on by at most a millisecond, so
// that a wait bounded by millis() runs out even when busy never drops. Link
// kernel-cs: each read costs 3 us before its step; the loop's first read, with
// no read before it, costs its 3 us alone.
TEST_F(BoardCalls, BusyPollsInATightLoopAdvanceTheClockInMillisecondSteps) {
  command(0x22, {0xF7});
  command(0x20);
  const std::uint64_t reads = panel().counters().busyReads;
  const std::uint64_t busyNs = waitWhileBusy();

  EXPECT_NEAR(static_cast<double>(busyNs), 3500.0 * kMs, 0.01 * kMs);
  EXPECT_NEAR(static_cast<double>(panel().counters().busyReads - reads), 3500 / 1.003 + 2, 1.0);
}

TEST(Pacing, RealTimeDoesNotLetVirtualTimeRunAheadOfTheWallClock) {
  emulator::Settings settings;
  settings.pacing = emulator::Pacing::RealTime;
  // Virtual time starts at power-on, which an emulated processor makes slow.
  const auto wallStart = std::chrono::steady_clock::now();
  panel().powerOn(settings);
  delay(30);
  millis();
  const auto wall = std::chrono::steady_clock::now() - wallStart;
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(wall).count(), 28);
}

// A program that sleeps between board calls, its panel awake after a full
// refresh: in real time its sleep counts, in millis(), the log and the
// panel-care check; instant pacing keeps pure virtual time.
TEST(Pacing, InRealTimeTheProgramsOwnTimeBetweenBoardCallsCounts) {
  constexpr auto kSleep = std::chrono::milliseconds(1500);
  constexpr unsigned kSleepMs = 1500;
  const struct {
    emulator::Pacing pacing;
    bool counts;
  } cases[] = {{emulator::Pacing::RealTime, true}, {emulator::Pacing::Instant, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.counts ? "realtime" : "instant");
    emulator::Settings settings;
    settings.pacing = c.pacing;
    settings.fullRefreshMs = 20;
    settings.care.awakeSeconds = 1;
    powerOnAndSetUp(settings);
    waitWhileBusy();
    activate(0xF7);
    const std::uint64_t refreshEndNs = panel().refreshes().back().endNs;

    const unsigned before = millis();
    std::this_thread::sleep_for(kSleep);
    const unsigned after = millis();
    command(0x10, {0x01});

    const emulator::LogLine &sleepLine = panel().protocolLog().back();
    ASSERT_EQ(sleepLine.text.rfind("0x10 deep sleep", 0), 0u) << sleepLine.text;
    bool warnedAwake = false;
    for (const emulator::Warning &warning : panel().warnings()) {
      warnedAwake |= warning.text.rfind("panel care: awake for more than 1 s", 0) == 0;
    }
    EXPECT_EQ(warnedAwake, c.counts);
    if (c.counts) {
      // Within a pacing step (1 ms) of the wall clock.
      EXPECT_GE(after - before, kSleepMs - 2);
      EXPECT_GE(sleepLine.atNs - refreshEndNs, (kSleepMs - 2) * kMs);
    } else {
      EXPECT_LT(after - before, 2u);
      EXPECT_LT(sleepLine.atNs - refreshEndNs, 2 * kMs);
    }
  }
}

TEST(Recording, EveryBoardCallIsRecordedInOrderWithItsArguments) {
  // Powers on directly instead of through the set-up helper, because the test makes and records
  // the set-up calls itself.
  panel().powerOn({});
  panel().recordBoardCalls(true);
  wiringPiSetup();
  pinMode(PIN_BUSY, INPUT);
  pullUpDnControl(PIN_BUSY, PUD_DOWN);
  wiringPiSPISetup(0, 8000000);
  digitalWrite(PIN_CS, LOW);
  unsigned char bytes[] = {0x4E, 0x01};
  wiringPiSPIDataRW(0, bytes, 2);
  const int busy = digitalRead(PIN_BUSY);
  delay(7);
  millis();
  panel().recordBoardCalls(false);

  const std::vector<BoardCall> &calls = panel().boardCalls();
  ASSERT_EQ(calls.size(), 9u);
  using Type = BoardCall::Type;
  EXPECT_EQ(calls[0].type, Type::Setup);
  EXPECT_EQ(calls[0].value, 0);
  EXPECT_EQ(calls[1].type, Type::PinMode);
  // The pins are written as plain numbers, here and for chip select below, so a changed pin
  // constant fails the test.
  EXPECT_EQ(calls[1].pin, 5);
  EXPECT_EQ(calls[1].value, INPUT);
  EXPECT_EQ(calls[2].type, Type::PullUpDown);
  EXPECT_EQ(calls[2].value, PUD_DOWN);
  EXPECT_EQ(calls[3].type, Type::SpiSetup);
  EXPECT_EQ(calls[3].value, 8000000);
  EXPECT_EQ(calls[4].type, Type::DigitalWrite);
  EXPECT_EQ(calls[4].pin, 10);
  EXPECT_EQ(calls[4].value, LOW);
  EXPECT_EQ(calls[5].type, Type::SpiTransfer);
  EXPECT_EQ(calls[5].pin, 0);
  // The record holds the bytes as sent, although the transfer replaces the contents of the
  // caller's buffer.
  EXPECT_EQ(calls[5].bytes, (std::vector<std::uint8_t>{0x4E, 0x01}));
  EXPECT_EQ(calls[6].type, Type::DigitalRead);
  // For a read, value is the level that was returned; for a write or a delay it is the argument.
  EXPECT_EQ(calls[6].value, busy);
  EXPECT_EQ(calls[7].type, Type::Delay);
  EXPECT_EQ(calls[7].value, 7);
  EXPECT_EQ(calls[8].type, Type::Millis);
  // Equal times are allowed, since a call need not move the clock.
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_LE(calls[i - 1].atNs, calls[i].atNs);
}

}  // namespace
