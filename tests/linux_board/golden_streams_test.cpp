// The driver's golden streams, sent through the Linux backend: the panel sees
// the same framed bytes whether the backend drives chip select by hand or the
// kernel's SPI driver frames each byte.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "2in13_epd.h"
#include "golden_sequences.h"
#include "golden_stream.h"
#include "on_fake_kernel.h"
#include "wiringPi.h"

namespace {

using GoldenStreams = OnFakeKernel;

struct SequenceRow {
  const char *name;
  std::function<void()> run;
  const char *golden;  // "frame" is kFrame's bytes
};

// Neighbouring bytes differ, so a byte sent out of its place in a queue shows.
std::array<std::uint8_t, EPD_FRAME_BYTES> countingFrame() {
  std::array<std::uint8_t, EPD_FRAME_BYTES> frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
  return frame;
}

const std::array<std::uint8_t, EPD_FRAME_BYTES> kFrame = countingFrame();

TEST_F(GoldenStreams, ReachThePanelUnchangedInBothChipSelectModes) {
  const SequenceRow rows[] = {
      {"full initialisation", EPD_HW_Init, golden::kFullInit},
      {"drawing initialisation", EPD_HW_Init_GUI, golden::kGuiInit},
      {"fast initialisation", EPD_HW_Init_Fast, golden::kFastInit},
      {"white frame", EPD_WhiteScreen_White, golden::kWhiteFrame},
      {"frame", [] { EPD_Display(kFrame.data()); }, "C24 frame C22 DF7 C20 busy"},
      {"deep sleep", EPD_DeepSleep, golden::kDeepSleep},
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
      EXPECT_TRUE(
          fake::sameStream(kernel_.wire, fake::golden(row.golden, kFrame.data(), kFrame.size())))
          << row.name << ", " << mode;
    }
  }
}

}  // namespace
