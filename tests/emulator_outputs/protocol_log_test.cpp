// protocol.log: one line per decoded event and per warning, in virtual time,
// readable on disk as it comes.
#include <gtest/gtest.h>

#include "output_test_support.h"
#include "ram.h"

namespace tests {
namespace {

using namespace emulator;

TEST(ProtocolLog, OneLinePerEventStampedWithVirtualSeconds) {
  const std::string folder = freshFolder();
  {
    Outputs outputs(settingsFor(folder));
    outputs.logged(HardwareResetEvent{0, 10'000'000});
    outputs.logged(commandOf(2013456789, 0x22, {0xF7}));
    outputs.warned({2013999999, WarningKind::BadAddressing, 0x24,
                    static_cast<std::int64_t>(AddressingFault::CounterOutsideWindow)});
    outputs.warned({2014000000, WarningKind::IgnoredBusy, 0, 0, 0, 3});
    outputs.logged(commandOf(12345000001000, 0x10, {0x01}));
  }
  EXPECT_EQ(fileText(folder + "/protocol.log"),
            "[   0.000000 s] hardware reset (reset low for 10.000 ms)\n"
            "[   2.013456 s] 0x22 display update control 2: F7 (full refresh)\n"
            "[   2.013999 s] WARNING: 0x24: the address counter lies outside the window\n"
            "[   2.014000 s] WARNING: byte ignored: the controller is busy (3 times)\n"
            "[12345.000001 s] 0x10 deep sleep mode: 01 (mode 1, memories kept)\n");
}

// What a program that idles for ever after its last command leaves readable.
TEST(ProtocolLog, EachLineOnDiskAsItComesWhileStillOpen) {
  const std::string folder = freshFolder();
  const std::string log = folder + "/protocol.log";
  Outputs outputs(settingsFor(folder));

  outputs.logged(commandOf(1000, 0x20));
  EXPECT_EQ(fileText(log), "[   0.000001 s] 0x20 master activation\n");
  outputs.warned({3000, WarningKind::NoWaveform, 0, 0xC7});
  EXPECT_EQ(fileText(log),
            "[   0.000001 s] 0x20 master activation\n"
            "[   0.000003 s] WARNING: 0x22 value 0xC7 displays with no waveform loaded since reset "
            "(0x10 loads one); shown as if one were\n");
}

// A run that ends (Ctrl-C, say) while a refresh is under way names it as
// interrupted; one that ends after the refresh, or during another busy
// period, does not.
TEST(ProtocolLog, ARefreshTheRunsEndCutShortIsNamedAsInterrupted) {
  const BusyEvent full{1'000'000'000, 2'000'000'000, BusyReason::Update, RefreshKind::Full, 0xF7};
  const BusyEvent reset{1'000'000'000, 2'000'000'000, BusyReason::SoftwareReset};
  const std::string busyLine = "[   1.000000 s] busy for 2000.000 ms: full refresh (0x22 F7)\n";
  const struct {
    BusyEvent busy;
    std::uint64_t endNs;
    std::string last;
  } cases[] = {
      {full, 1'812'000'000,
       "[   1.812000 s] interrupted: the run ended 812.000 ms into the 2000.000 ms full refresh "
       "(0x22 F7), which never finished\n"},
      {full, 3'000'000'000, busyLine},
      {reset, 1'500'000'000, "[   1.000000 s] busy for 2000.000 ms: software reset\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.endNs);
    const std::string folder = freshFolder();
    {
      Outputs outputs(settingsFor(folder));
      outputs.logged(c.busy);
      outputs.runEnded(c.endNs);
    }
    const std::string log = fileText(folder + "/protocol.log");
    EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), c.last) << log;
    const std::string page = fileText(folder + "/index.html");
    EXPECT_EQ(page.find("interrupted: the run ended") != std::string::npos,
              c.last.find("interrupted") != std::string::npos);
  }
}

}  // namespace
}  // namespace tests
