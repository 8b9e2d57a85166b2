// Commands that take more parameters than most: every parameter is kept and
// told, and none of them lands anywhere but in the command. Each position
// carries a byte of its own, never zero, so a parameter that strays into the
// controller's other state shows there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "glass_reading.h"
#include "panel_driving.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "patterns.h"

namespace {

using namespace tests;
using emulator::panel;

// The commands the panel's lines carried, as the recorders are told them.
class CommandsSeen : public emulator::Recorder {
 public:
  explicit CommandsSeen(std::vector<emulator::CommandEvent> &seen) : seen_(seen) {}
  void logged(const emulator::ProtocolEvent &event) override {
    if (const auto *sent = std::get_if<emulator::CommandEvent>(&event)) seen_.push_back(*sent);
  }

 private:
  std::vector<emulator::CommandEvent> &seen_;
};

std::vector<std::uint8_t> numberedFrom1(int count) {
  std::vector<std::uint8_t> bytes;
  for (int i = 1; i <= count; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  return bytes;
}

TEST(LongCommands, KeepEveryParameterAndLeaveTheRestOfTheControllerAsItWas) {
  struct Case {
    std::uint8_t code;
    int parameters;
    const char *logged;  // the protocol log's line for it
  };
  const Case cases[] = {
      {0x32, 153, "0x32 write LUT register: 153 bytes: 01 02 03 04 05 06 07 08 ..."},
      {0x37, 10,
       "0x37 write display option: 10 bytes: 01 02 03 04 05 06 07 08 ... (memory ping-pong off)"},
      {0x38, 10, "0x38 write user ID: 10 bytes: 01 02 03 04 05 06 07 08 ..."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.logged);
    std::vector<emulator::CommandEvent> seen;
    powerOnAndSetUp();
    panel().attachRecorder(std::make_unique<CommandsSeen>(seen));
    waitWhileBusy();
    addressFrameFromLine249();
    const std::vector<std::uint8_t> sent = numberedFrom1(c.parameters);
    command(c.code);
    dataBytes(sent);
    EXPECT_EQ(panel().memory(emulator::Ram::Shown), emulator::Frame{}) << "a parameter was stored";

    // The controller goes on as if the command had not been sent.
    command(0x24);
    dataBytes(patternFrame());
    activate(0xF7);
    const emulator::Frame shown = panel().memory(emulator::Ram::Shown);
    EXPECT_EQ(glassFrame(), shown);
    // The frame's first line fills memory line 249.
    EXPECT_TRUE(
        std::equal(shown.begin() + frameOffset(kLastLine, 0), shown.end(), patternFrame().begin()));
    EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;

    const emulator::CommandEvent *told = nullptr;
    for (const emulator::CommandEvent &event : seen) {
      if (event.code == c.code) told = &event;
    }
    ASSERT_NE(told, nullptr);
    ASSERT_EQ(told->count, sent.size());
    EXPECT_EQ(std::vector<std::uint8_t>(told->parameters, told->parameters + sent.size()), sent);
    bool logged = false;
    for (const emulator::LogLine &line : panel().protocolLog()) logged |= line.text == c.logged;
    EXPECT_TRUE(logged);
  }
}

}  // namespace
