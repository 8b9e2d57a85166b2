// Where the model once told a panel's run wrongly: small streams written by
// hand, one a row, and what the outputs are told of each, in the order they
// are told it (log lines and warnings as the protocol log words them).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panel_driving.h"
#include "panel_emulator.h"
#include "protocol_text.h"
#include "waveform_bytes.h"
#include "wiringPi.h"

namespace {

using namespace tests;
using emulator::panel;

struct Told {
  std::uint64_t atNs;
  std::string text;
};

// The list outlives the test: the panel keeps its recorders until the next
// power-on or the program's end, which tells them of the run's charge.
class ToldList : public emulator::Recorder {
 public:
  explicit ToldList(std::shared_ptr<std::vector<Told>> told) : told_(std::move(told)) {}
  void logged(const emulator::ProtocolEvent &event) override {
    told_->push_back(
        {emulator::eventTime(event), emulator::protocolLine(event, emulator::kDefaultPanel)});
  }
  void warned(const emulator::WarningEvent &warning) override {
    told_->push_back({warning.atNs, "warning: " + emulator::warningText(warning)});
  }

 private:
  std::shared_ptr<std::vector<Told>> told_;
};

// 20 frames at 25 Hz in group 0 and 90 at 200 Hz in group 11: 1250 ms. Rows
// 0 and 1 drive +15 V and -15 V for 400 ms each: balanced.
WaveformBytes tableOf1250Ms() {
  using emulator::SourceLevel;
  return WaveformBytes()
      .level(0, 0, 0, SourceLevel::Vsh1)
      .level(0, 0, 1, SourceLevel::Vsl)
      .level(1, 0, 0, SourceLevel::Vsl)
      .level(1, 0, 1, SourceLevel::Vsh1)
      .timing(0, {10, 10, 0, 0, 0, 0, 0})
      .timing(11, {0, 0, 0, 50, 40, 0, 0})
      .frameRate(11, 15);
}

// How long the last activation kept busy high.
std::uint64_t lastBusyNs() {
  const emulator::RefreshRecord &last = panel().refreshes().back();
  return last.endNs - last.startNs;
}

void writeWaveform(const std::vector<std::uint8_t> &bytes) {
  command(0x32);
  dataBytes(bytes);
}

struct Finding {
  const char *name;
  // The stream after power-on; returns the virtual time of what it measures,
  // or 0.
  std::uint64_t (*stream)();
  std::vector<std::string> told;    // told in this order, others between
  std::vector<std::string> absent;  // no line holds these words
  std::uint64_t measuredNs;         // 0: nothing measured
};

class Fidelity : public ::testing::TestWithParam<Finding> {};

TEST_P(Fidelity, TellsTheRunAsThePanelRunsIt) {
  const Finding &finding = GetParam();
  powerOnAndSetUp();
  const auto toldList = std::make_shared<std::vector<Told>>();
  const std::vector<Told> &told = *toldList;
  panel().attachRecorder(std::make_unique<ToldList>(toldList));
  waitWhileBusy();

  const std::uint64_t measuredNs = finding.stream();
  panel().flush();

  std::string all;
  for (const Told &line : told) all += line.text + "\n";
  std::size_t next = 0;
  for (const std::string &expected : finding.told) {
    while (next < told.size() && told[next].text != expected) ++next;
    EXPECT_LT(next, told.size()) << "not told in order: " << expected << "\n" << all;
  }
  for (const std::string &words : finding.absent) {
    EXPECT_EQ(all.find(words), std::string::npos) << words << "\n" << all;
  }
  for (std::size_t i = 1; i < told.size(); ++i) {
    EXPECT_LE(told[i - 1].atNs, told[i].atNs) << "told out of time order: " << told[i].text;
  }
  EXPECT_EQ(measuredNs, finding.measuredNs);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, Fidelity,
    ::testing::Values(
        // A partial display with a host waveform lasts what its table says
        // (it once took the one-time memory's 455 ms).
        Finding{"PartialWithAHostWaveformIsTimedFromTheTable",
                [] {
                  writeWaveform(tableOf1250Ms().bytes());
                  activate(0xC0);
                  activate(0xCC);
                  return lastBusyNs();
                },
                {"busy for 1250.000 ms: partial refresh, power stays on (0x22 CC)",
                 // Its phases of 400 ms leave the black asked for at a grey.
                 "warning: 0x22 value 0xCC asked for black and white and left 30500 pixels of the "
                 "glass between levels (more than 16 greys from black and from white; the "
                 "greyest 191 of 255): the host waveform is too short to carry them from where "
                 "they started"},
                {"unbalanced", "short of its table"},
                1250 * kMs},
        // A mode-1 display with it, with both power steps (once 3.5 s).
        Finding{"FullWithAHostWaveformIsTimedFromTheTable",
                [] {
                  writeWaveform(tableOf1250Ms().bytes());
                  activate(0xC7);
                  return lastBusyNs();
                },
                {"busy for 1485.000 ms: full refresh (0x22 C7)",
                 // Its phases of 400 ms leave the black asked for at a grey.
                 "warning: 0x22 value 0xC7 asked for black and white and left 30500 pixels of the "
                 "glass between levels (more than 16 greys from black and from white; the "
                 "greyest 191 of 255): the host waveform is too short to carry them from where "
                 "they started"},
                {"unbalanced", "short of its table"},
                (95 + 1250 + 140) * kMs},
        // The 0x22 line once called this room-temperature display "fast".
        Finding{"TheSelectionIsNamedAsItsActivation",
                [] {
                  activate(0xB1);
                  activate(0xC7);
                  return std::uint64_t{0};
                },
                {"0x22 display update control 2: C7 (full refresh)",
                 "busy for 3500.000 ms: full refresh (0x22 C7)"},
                {"fast"},
                0},
        // With the power on already, C3 only switches it off.
        Finding{"C3AfterC4OnlyPowersOff",
                [] {
                  activate(0xB1);
                  activate(0xC4);
                  activate(0xC3);
                  return std::uint64_t{0};
                },
                {"0x22 display update control 2: C3 (power off)",
                 "busy for 140.000 ms: power off (0x22 C3)"},
                {"power on and off"},
                0},
        // F8 measured 95.9 ms, as E0: the load adds nothing to the power on.
        Finding{"F8TakesThePowerOnsTime",
                [] {
                  activate(0xF8);
                  return lastBusyNs();
                },
                {"busy for 95.000 ms: power on (0x22 F8)"},
                {},
                95 * kMs},
        // Two independent drivers sleep straight after F4: a note, after its 0x10.
        Finding{"SleepAfterF4IsANoteAfterItsCommand",
                [] {
                  activate(0xF8);
                  activate(0xF4);
                  command(0x10, {0x01});
                  return std::uint64_t{0};
                },
                {"0x10 deep sleep mode: 01 (mode 1, memories kept)",
                 "note: deep sleep entered with the analog power on, as drivers do straight "
                 "after F4; no known fact asks for a power off first"},
                {"warning"},
                0},
        Finding{"AWarningOfSleepComesAfterItsCommand",
                [] {
                  command(0x10, {0x02});
                  return std::uint64_t{0};
                },
                {"0x10 deep sleep mode: 02 (undocumented mode)",
                 "warning: deep sleep mode 0x02 is undocumented; sleeping as mode 1"},
                {},
                0},
        // A table of 70 bytes is the waveform in use, not "none".
        Finding{"AShortHostWaveformIsNamedAtItsDisplay",
                [] {
                  writeWaveform(tableOf1250Ms().first(70));
                  activate(0xC0);
                  activate(0xCC);
                  return std::uint64_t{0};
                },
                {"warning: 0x32 ended after 70 of its 153 parameters",
                 "warning: 0x22 value 0xCC displays with a host waveform of 70 bytes (0x32), "
                 "short of its table's: the bytes not written read as 0",
                 "busy for 800.000 ms: partial refresh, power stays on (0x22 CC)"},
                {"no waveform loaded"},
                0},
        // A driver's bounded wait of 200 reads 1 ms apart costs 200 x (1 ms
        // and a 3 us read on kernel-cs), not a millisecond more a read.
        Finding{"ABusyReadCostsTheLinksReadTime",
                [] {
                  command(0x22, {0xF7});
                  command(0x20);
                  const std::uint64_t start = panel().nowNs();
                  for (int read = 0; read < 200; ++read) {
                    if (digitalRead(PIN_BUSY) == LOW) break;
                    delay(1);
                  }
                  return panel().nowNs() - start;
                },
                {},
                {},
                200 * (kMs + 3000)},
        // Row 1 drives -15 V for 400 ms more than +15 V, at its first display.
        Finding{"AnUnbalancedHostWaveformIsWarnedWithItsSize",
                [] {
                  writeWaveform(tableOf1250Ms().level(1, 0, 1, emulator::SourceLevel::Vss).bytes());
                  activate(0xC7);
                  activate(0xC7);
                  return std::uint64_t{0};
                },
                {"0x20 master activation",
                 "warning: the host waveform's row LUT1 leaves a net drive of -6.000 V x s on its "
                 "pixels: unbalanced drive leaves charge on the glass, which ages it",
                 "busy for 1485.000 ms: full refresh (0x22 C7)", "0x20 master activation",
                 "busy for 1485.000 ms: full refresh (0x22 C7)"},
                {"row LUT0", "row LUT2", "row LUT3"},
                0},
        // A clock-on alone keeps busy high for no time: no busy line.
        Finding{"NoBusyLineOfNoTime",
                [] {
                  activate(0x80);
                  activate(0x83);
                  return std::uint64_t{0};
                },
                {"0x22 display update control 2: 80 (clock on)"},
                {"busy for 0.000"},
                0}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

}  // namespace
