// One-byte transfers reach the kernel together, each in its own chip-select
// frame, and never later than the panel would notice.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "on_fake_kernel.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

using namespace tests;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Calls = std::vector<std::string>;

class TransferQueue : public OnFakeKernel {
 protected:
  // The usual Pi set-up: the kernel's SPI driver frames each byte. The clock
  // stands still, so that only the pauses a test makes count, not those of a
  // busy machine.
  void openWithKernelChipSelect() {
    kernel_.useStillClock();
    kernel_.heldLines[kChipSelectLine] = kSpiDriverChipSelect;
    setUpPanelPins();
    ASSERT_GE(wiringPiSPISetup(EPD_SPI_CHANNEL, EPD_SPI_CLOCK_HZ), 0);
    kernel_.calls.clear();
  }

  void sendBytes(std::vector<unsigned char> bytes) {
    for (unsigned char &byte : bytes) {
      const unsigned char sent = byte;
      EXPECT_EQ(wiringPiSPIDataRW(0, &byte, 1), 1);
      EXPECT_EQ(byte, sent) << "a queued byte's answer is dropped";
    }
  }
};

struct TriggerRow {
  const char *what;
  std::function<void()> call;
  Calls itsOwnCalls;
};

TEST_F(TransferQueue, QueuedBytesGoAsOneMessageBeforeAnythingThePanelWouldNotice) {
  const TriggerRow rows[] = {
      {"a read", [] { digitalRead(PIN_BUSY); }, {"get 24"}},
      {"a level change", [] { digitalWrite(PIN_RST, LOW); }, {"set 17 low"}},
      {"a pin mode", [] { pinMode(PIN_RST, OUTPUT); }, {"reconfigure 17 output low"}},
      {"a pull",
       [] { pullUpDnControl(PIN_BUSY, PUD_DOWN); },
       {"reconfigure 24 input falling-edges pull-down"}},
      {"a wait", [] { delay(0); }, {}},
      {"a clock read", [] { millis(); }, {}},
      {"a transfer of two bytes",
       [] {
         unsigned char pair[] = {0xA0, 0xA1};
         wiringPiSPIDataRW(0, pair, 2);
       },
       {"spi transfer A0 A1 at 8000000 Hz, 8 bits"}},
  };
  openWithKernelChipSelect();
  for (const TriggerRow &row : rows) {
    SCOPED_TRACE(row.what);
    kernel_.calls.clear();
    sendBytes({0x10, 0x11, 0x12});
    EXPECT_THAT(kernel_.calls, ElementsAre());
    row.call();
    Calls expected = {"spi transfer 10 | 11 | 12 at 8000000 Hz, 8 bits"};
    expected.insert(expected.end(), row.itsOwnCalls.begin(), row.itsOwnCalls.end());
    EXPECT_THAT(kernel_.calls, ElementsAreArray(expected));
  }
}

TEST_F(TransferQueue, AMessageHoldsNoMoreBytesThanSpidevsBuffer) {
  struct Row {
    const char *bufferSize;
    Calls messages;
  };
  const Row rows[] = {
      {"2",
       {"spi transfer 10 | 11 at 8000000 Hz, 8 bits", "spi transfer 12 | 13 at 8000000 Hz, 8 bits",
        "spi transfer 14 at 8000000 Hz, 8 bits"}},
      {"unreadable",
       {"spi transfer 10 at 8000000 Hz, 8 bits", "spi transfer 11 at 8000000 Hz, 8 bits",
        "spi transfer 12 at 8000000 Hz, 8 bits", "spi transfer 13 at 8000000 Hz, 8 bits",
        "spi transfer 14 at 8000000 Hz, 8 bits"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.bufferSize);
    setSpiBufferSize(row.bufferSize);
    openWithKernelChipSelect();
    sendBytes({0x10, 0x11, 0x12, 0x13, 0x14});
    millis();
    EXPECT_THAT(kernel_.calls, ElementsAreArray(row.messages));
  }
}

TEST_F(TransferQueue, APauseBetweenBoardCallsStaysBetweenTheBytesOnTheWire) {
  using std::chrono::microseconds;
  struct Row {
    microseconds pause;
    Calls calls;
  };
  const Row rows[] = {
      {microseconds(1), {"spi transfer 01 | F9 at 8000000 Hz, 8 bits"}},
      {microseconds(19), {"spi transfer 01 | F9 at 8000000 Hz, 8 bits"}},
      // The shortest pause kept, and the driver's pause between the gate-count
      // bytes on a fast PC.
      {microseconds(20),
       {"spi transfer 01 at 8000000 Hz, 8 bits", "sleep 20 us",
        "spi transfer F9 at 8000000 Hz, 8 bits"}},
      {microseconds(55),
       {"spi transfer 01 at 8000000 Hz, 8 bits", "sleep 55 us",
        "spi transfer F9 at 8000000 Hz, 8 bits"}},
      {microseconds(80),
       {"spi transfer 01 at 8000000 Hz, 8 bits", "sleep 80 us",
        "spi transfer F9 at 8000000 Hz, 8 bits"}},
      // About the driver's pause between the gate-count bytes on a Pi.
      {microseconds(300),
       {"spi transfer 01 at 8000000 Hz, 8 bits", "sleep 300 us",
        "spi transfer F9 at 8000000 Hz, 8 bits"}},
      // A long computation between two bytes: the panel needs no more than this.
      {microseconds(2000000),
       {"spi transfer 01 at 8000000 Hz, 8 bits", "sleep 10000 us",
        "spi transfer F9 at 8000000 Hz, 8 bits"}},
  };
  openWithKernelChipSelect();
  for (const Row &row : rows) {
    SCOPED_TRACE(row.pause.count());
    kernel_.calls.clear();
    sendBytes({0x01});
    // The driver's spin wait: time passes without a board call.
    kernel_.advanceClock(row.pause);
    digitalWrite(PIN_CS, HIGH);
    sendBytes({0xF9});
    millis();
    EXPECT_THAT(kernel_.calls, ElementsAreArray(row.calls));
  }
}

// Each channel queues its own bytes; a byte for the other channel sends them
// first, so the kernel gets them in the order the program sent them.
TEST_F(TransferQueue, BytesOnTwoChannelsKeepTheirOrder) {
  openWithKernelChipSelect();
  ASSERT_GE(wiringPiSPISetup(1, EPD_SPI_CLOCK_HZ), 0);
  kernel_.calls.clear();
  for (const auto &[channel, value] :
       {std::pair{0, 0x10}, std::pair{1, 0x20}, std::pair{1, 0x21}, std::pair{0, 0x11}}) {
    unsigned char byte = static_cast<unsigned char>(value);
    EXPECT_EQ(wiringPiSPIDataRW(channel, &byte, 1), 1);
  }
  millis();
  EXPECT_THAT(kernel_.calls, ElementsAre("spi transfer 10 at 8000000 Hz, 8 bits",
                                         "spi transfer 20 | 21 at 8000000 Hz, 8 bits",
                                         "spi transfer 11 at 8000000 Hz, 8 bits"));
}

TEST_F(TransferQueue, BytesStillQueuedAtExitAreSent) {
  openWithKernelChipSelect();
  kernel_.sendsOnStderr = true;
  EXPECT_EXIT(
      {
        sendBytes({0x10});
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), HasSubstr("fake kernel: spi transfer 10 at"));
}

}  // namespace
