// protocol.log: one line per decoded event and per warning, in virtual time,
// readable on disk as it comes.
#include <gtest/gtest.h>

#include "output_test_support.h"

namespace epdemu::testing {
namespace {

TEST(ProtocolLog, OneLinePerEventStampedWithVirtualSeconds) {
  const std::string folder = freshFolder();
  {
    Outputs outputs(settingsFor(folder));
    outputs.logLine(0, "reset line low");
    outputs.logLine(2013456789, "0x22 display update control 2: F7 (full refresh)");
    outputs.warning(2013999999, "0x4F counter outside the window");
    outputs.logLine(12345000001000, "0x10 deep sleep mode: 01");
  }
  EXPECT_EQ(readFile(folder + "/protocol.log"),
            "[   0.000000 s] reset line low\n"
            "[   2.013456 s] 0x22 display update control 2: F7 (full refresh)\n"
            "[   2.013999 s] WARNING: 0x4F counter outside the window\n"
            "[12345.000001 s] 0x10 deep sleep mode: 01\n");
}

// What a program that idles for ever after its last command leaves readable.
TEST(ProtocolLog, EachLineOnDiskAsItComesWhileStillOpen) {
  const std::string folder = freshFolder();
  const std::string log = folder + "/protocol.log";
  Outputs outputs(settingsFor(folder));

  outputs.logLine(1000, "0x20 master activation");
  EXPECT_EQ(readFile(log), "[   0.000001 s] 0x20 master activation\n");
  outputs.warning(3000, "busy never dropped");
  EXPECT_EQ(readFile(log),
            "[   0.000001 s] 0x20 master activation\n"
            "[   0.000003 s] WARNING: busy never dropped\n");
}

}  // namespace
}  // namespace epdemu::testing
