// The driver's golden streams, sent through the Linux backend: the panel sees
// the same framed bytes whether the backend drives chip select by hand or the
// kernel's SPI driver frames each byte.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "golden_sequences.h"
#include "golden_stream.h"
#include "on_fake_kernel.h"
#include "patterns.h"
#include "wiringPi.h"

namespace {

using namespace tests;
using GoldenStreams = OnFakeKernel;

struct SequenceRow {
  const char *name;
  std::function<void()> run;
  const char *golden;  // "frame" is kFrame's bytes
};

// Neighbouring bytes differ, so a byte sent out of its place in a queue shows.
const std::vector<std::uint8_t> kFrame = countingFrame();

TEST_F(GoldenStreams, ReachThePanelUnchangedInBothChipSelectModes) {
  const SequenceRow rows[] = {
      {"full initialisation", EPD_HW_Init, kFullInitGolden},
      {"drawing initialisation", EPD_HW_Init_GUI, kGuiInitGolden},
      {"fast initialisation", EPD_HW_Init_Fast, kFastInitGolden},
      {"white frame", EPD_WhiteScreen_White, kWhiteFrameGolden},
      {"frame", [] { EPD_Display(kFrame.data()); }, "C24 frame C22 DF7 C20 busy"},
      {"deep sleep", EPD_DeepSleep, kDeepSleepGolden},
  };
  const char *modes[] = {"chip select by hand", "the kernel's chip select"};
  for (const char *mode : modes) {
    kernel_.heldLines.clear();
    if (mode == modes[1]) kernel_.heldLines[kChipSelectLine] = kSpiDriverChipSelect;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EPD_GPIO_Init();
    ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    for (const SequenceRow &row : rows) {
      kernel_.wire.clear();
      row.run();
      // The next board call sends whatever is still queued.
      millis();
      EXPECT_TRUE(sameStream(kernel_.wire, golden(row.golden, kFrame.data(), kFrame.size())))
          << row.name << ", " << mode;
    }
  }
}

}  // namespace
