// Update control 2 run as its bits on the state earlier activations left:
// clock and analog power, the waveform and the mode it was loaded for. The
// expected effects are worked out from the bit meanings: 80 clock on, 40
// analog on, 20 read temperature, 10 load waveform, 08 mode 2, 04 display,
// 02 analog off, 01 clock off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glass_reading.h"
#include "panel_driving.h"
#include "panel_emulator.h"

namespace {

using namespace tests;
using emulator::panel;
using emulator::RefreshKind;

// Memory 0x24 black, 0x26 white, over a white glass: any display that drives
// the glass turns it black.
void blackOverWhite() {
  command(0x11, {0x03});
  for (const std::uint8_t ram : {std::uint8_t{0x24}, std::uint8_t{0x26}}) {
    command(0x4E, {0x00});
    command(0x4F, {0x00, 0x00});
    command(ram);
    dataBytes(std::vector<std::uint8_t>(22 * 296, ram == 0x24 ? kBlack : kWhite));
  }
}

struct ActivationCase {
  std::uint8_t before;  // run first, from power-on (00 does nothing)
  std::uint8_t value;
  RefreshKind kind;
  const char *name;
  bool displayed;
  std::uint64_t busyMs;  // refreshes 3500/1617/690 with power on 95 and off 140 in them
  bool analogAfter;
  bool clockAfter;
  const char *warning;  // "" for none
};

class UpdateControl : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(UpdateControl, RunsEachBitOnThePowerAndWaveformItFinds) {
  const ActivationCase c = GetParam();
  powerOnAndSetUp();
  waitWhileBusy();
  blackOverWhite();
  activate(c.before);
  const std::size_t warningsBefore = panel().warnings().size();

  activate(c.value);

  const emulator::RefreshRecord &record = panel().refreshes().back();
  EXPECT_EQ(record.updateControl2, c.value);
  EXPECT_EQ(record.kind, c.kind);
  EXPECT_EQ(record.name, c.name);
  EXPECT_EQ(record.displayed, c.displayed);
  EXPECT_EQ(glassByte(0, 0), c.displayed ? kBlack : kWhite);
  EXPECT_EQ(glassByte(kLastLine, kLastByte), c.displayed ? kBlack : kWhite);
  EXPECT_EQ(record.endNs - record.startNs, c.busyMs * kMs);
  EXPECT_EQ(record.powerAfter.analog, c.analogAfter);
  EXPECT_EQ(record.powerAfter.clock, c.clockAfter);
  const std::vector<emulator::Warning> &warnings = panel().warnings();
  if (*c.warning) {
    ASSERT_EQ(warnings.size(), warningsBefore + 1);
    EXPECT_EQ(warnings.back().text, c.warning);
  } else {
    EXPECT_EQ(warnings.size(), warningsBefore) << warnings.back().text;
  }
}

constexpr const char *kNone = "";

INSTANTIATE_TEST_SUITE_P(
    Activation, UpdateControl,
    ::testing::Values(
        // Our driver's sequences.
        ActivationCase{0x00, 0xF7, RefreshKind::Full, "full refresh", true, 3500, false, false,
                       kNone},
        ActivationCase{0x00, 0xFF, RefreshKind::Partial, "partial refresh", true, 690, false, false,
                       kNone},
        ActivationCase{0x00, 0xB1, RefreshKind::LoadOnly, "read temperature, load waveform", false,
                       100, false, false, kNone},
        ActivationCase{0x00, 0x91, RefreshKind::LoadOnly,
                       "load waveform for the temperature register", false, 100, false, false,
                       kNone},
        // Power switched on and off by activations of their own.
        // The load beside the power on takes no time of its own (F8 measured
        // as long as E0).
        ActivationCase{0x00, 0xF8, RefreshKind::PowerOn, "power on", false, 95, true, true, kNone},
        ActivationCase{0x00, 0xE0, RefreshKind::PowerOn, "power on", false, 95, true, true, kNone},
        ActivationCase{0x00, 0xC0, RefreshKind::PowerOn, "power on", false, 95, true, true, kNone},
        ActivationCase{0xF8, 0xF4, RefreshKind::Full, "full refresh, power stays on", true,
                       3500 - 95 - 140, true, true, kNone},
        ActivationCase{0xF8, 0xFC, RefreshKind::Partial, "partial refresh, power stays on", true,
                       690 - 95 - 140, true, true, kNone},
        ActivationCase{0xF8, 0x83, RefreshKind::PowerOff, "power off", false, 140, false, false,
                       kNone},
        ActivationCase{0x00, 0x83, RefreshKind::PowerOff, "power off", false, 0, false, false,
                       kNone},
        ActivationCase{0xF8, 0xF7, RefreshKind::Full, "full refresh", true, 3500 - 95, false, false,
                       kNone},
        // F0 read the sensor (25 degrees) and loaded: the display is a full one.
        ActivationCase{0xF0, 0x04, RefreshKind::Full, "full refresh, power stays on", true,
                       3500 - 95 - 140, true, true, kNone},
        ActivationCase{0x00, 0xC3, RefreshKind::LoadOnly, "power on and off", false, 95 + 140,
                       false, false, kNone},
        ActivationCase{0x00, 0x80, RefreshKind::LoadOnly, "clock on", false, 0, false, true, kNone},
        // Sequences that cannot work.
        ActivationCase{0xB1, 0x04, RefreshKind::Full, "full refresh", false, 0, false, false,
                       "0x22 value 0x04 displays while the analog power is off and does not "
                       "switch it on (0x40): nothing drives the glass"},
        ActivationCase{0xB1, 0x9C, RefreshKind::Partial, "partial refresh", false, 100, false, true,
                       "0x22 value 0x9C displays while the analog power is off and does not "
                       "switch it on (0x40): nothing drives the glass"},
        ActivationCase{0x00, 0xC7, RefreshKind::Full, "full refresh", true, 3500, false, false,
                       "0x22 value 0xC7 displays with no waveform loaded since reset (0x10 loads "
                       "one); shown as if one were"},
        ActivationCase{0xB1, 0xCF, RefreshKind::Partial, "partial refresh", true, 690, false, false,
                       "0x22 value 0xCF displays in mode 2 with the waveform loaded for mode 1: "
                       "the wrong drive for these pixels"},
        ActivationCase{0xB9, 0xC7, RefreshKind::Full, "full refresh", true, 3500, false, false,
                       "0x22 value 0xC7 displays in mode 1 with the waveform loaded for mode 2: "
                       "the wrong drive for these pixels"},
        // 91 loads for the register's power-on 0x7FF, which no range holds:
        // only the power steps run.
        ActivationCase{0x91, 0xC7, RefreshKind::Full,
                       "full refresh, nothing displayed: no waveform for the temperature", false,
                       95 + 140, false, false,
                       "0x22 value 0xC7 displays with the waveform loaded for 127 degrees C, which "
                       "no waveform range holds: the display is not updated (write 0x1A, or read "
                       "the sensor with 0x22 bit 0x20, before the load)"}));

struct TemperatureCase {
  std::uint8_t temperature[2];  // 0x1A: degrees, then sixteenths in the high nibble
  std::uint8_t value;           // after 0x91, which loads for the register as written
  RefreshKind kind;
  std::uint64_t busyMs;
};

class WaveformTemperature : public ::testing::TestWithParam<TemperatureCase> {};

// A mode-1 display is full or fast by the class of the temperature its
// waveform was loaded for: room up to 50 degrees, hot above (the fast refresh
// drivers get by writing 100 degrees), nothing at or below -25 or above 110.
TEST_P(WaveformTemperature, NamesAndTimesTheDisplayByTheWaveformLoaded) {
  const TemperatureCase c = GetParam();
  powerOnAndSetUp();
  waitWhileBusy();
  blackOverWhite();
  command(0x1A, {c.temperature[0], c.temperature[1]});
  activate(0x91);

  activate(c.value);

  const emulator::RefreshRecord &record = panel().refreshes().back();
  EXPECT_EQ(record.kind, c.kind);
  EXPECT_EQ(record.endNs - record.startNs, c.busyMs * kMs);
  EXPECT_EQ(record.displayed, c.busyMs > 95 + 140);
  EXPECT_EQ(panel().warnings().size(), c.busyMs > 95 + 140 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, WaveformTemperature,
    ::testing::Values(TemperatureCase{{0x64, 0x00}, 0xC7, RefreshKind::Fast, 1617},
                      // E7 reads the sensor (25 degrees) but loads nothing: the hot
                      // waveform loaded before still runs.
                      TemperatureCase{{0x64, 0x00}, 0xE7, RefreshKind::Fast, 1617},
                      TemperatureCase{{0x19, 0x00}, 0xC7, RefreshKind::Full, 3500},
                      TemperatureCase{{0x32, 0x00}, 0xC7, RefreshKind::Full, 3500},
                      TemperatureCase{{0x32, 0x10}, 0xC7, RefreshKind::Fast, 1617},
                      TemperatureCase{{0x6E, 0x00}, 0xC7, RefreshKind::Fast, 1617},
                      TemperatureCase{{0x6E, 0x10}, 0xC7, RefreshKind::Full, 95 + 140},
                      TemperatureCase{{0xE7, 0x10}, 0xC7, RefreshKind::Full, 3500},
                      TemperatureCase{{0xE7, 0x00}, 0xC7, RefreshKind::Full, 95 + 140}));

TEST(UpdateControlState, TheWaveformRemembersItsModeAndTheTemperatureItWasLoadedFor) {
  powerOnAndSetUp();
  waitWhileBusy();
  command(0x1A, {0x64, 0x00});  // 100 degrees

  activate(0x91);
  const emulator::LoadedWaveform hot = panel().refreshes().back().waveformAfter;
  EXPECT_TRUE(hot.loaded);
  EXPECT_FALSE(hot.mode2);
  EXPECT_EQ(hot.temperature, 0x640);

  activate(0xB9);  // reads the sensor first: 25 degrees
  const emulator::LoadedWaveform room = panel().refreshes().back().waveformAfter;
  EXPECT_TRUE(room.mode2);
  EXPECT_EQ(room.temperature, 25 * 16);
}

// The refresh settings cover a whole power-on, refresh, power-off sequence;
// the power steps take their own settings' time wherever they are run.
TEST(UpdateControlTiming, PowerStepsTakeTheirOwnTimeFromTheSettings) {
  emulator::Settings settings;
  settings.powerOnMs = 10;
  settings.powerOffMs = 20;
  settings.fullRefreshMs = 1000;
  settings.partialRefreshMs = 25;  // shorter than its power steps
  powerOnAndSetUp(settings);
  waitWhileBusy();

  for (const std::uint8_t value : {0xF8, 0xF4, 0x83, 0xFF, 0xF7}) activate(value);

  std::vector<std::uint64_t> busyMs;
  for (const emulator::RefreshRecord &record : panel().refreshes()) {
    busyMs.push_back((record.endNs - record.startNs) / kMs);
  }
  EXPECT_EQ(busyMs, (std::vector<std::uint64_t>{10, 1000 - 30, 20, 10 + 20, 1000}));
}

struct ResetCase {
  const char *name;
  void (*reset)();
};

class UpdateControlReset : public ::testing::TestWithParam<ResetCase> {};

// After either reset the power is off and no waveform is loaded: a display
// that relies on them is told, and C7 pays for its own power on again.
TEST_P(UpdateControlReset, SwitchesThePowerOffAndForgetsTheWaveform) {
  powerOnAndSetUp();
  waitWhileBusy();
  activate(0xF8);

  GetParam().reset();
  waitWhileBusy();
  activate(0x04);
  activate(0xC7);

  const std::vector<emulator::Warning> &warnings = panel().warnings();
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0].text,
            "0x22 value 0x04 displays while the analog power is off and does not switch it on "
            "(0x40): nothing drives the glass");
  EXPECT_EQ(warnings[1].text,
            "0x22 value 0x04 displays with no waveform loaded since reset (0x10 loads one); "
            "shown as if one were");
  EXPECT_EQ(warnings[2].text,
            "0x22 value 0xC7 displays with no waveform loaded since reset (0x10 loads one); "
            "shown as if one were");
  const emulator::RefreshRecord &last = panel().refreshes().back();
  EXPECT_EQ(last.endNs - last.startNs, 3500 * kMs);
}

INSTANTIATE_TEST_SUITE_P(Activation, UpdateControlReset,
                         ::testing::Values(ResetCase{"Hardware", resetPulse},
                                           ResetCase{"Software", [] { command(0x12); }}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

struct SleepCase {
  std::uint8_t lastActivation;
  bool noted;
};

class UpdateControlSleep : public ::testing::TestWithParam<SleepCase> {};

// F4 then 0x10 01 is what independent drivers send: worth a note after the
// 0x10 line, no warning.
TEST_P(UpdateControlSleep, DeepSleepWithTheAnalogPowerOnIsNoted) {
  powerOnAndSetUp();
  waitWhileBusy();
  activate(0xF8);
  activate(GetParam().lastActivation);

  command(0x10, {0x01});

  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
  const std::vector<emulator::LogLine> &log = panel().protocolLog();
  const std::string last = log.back().text;
  const std::string beforeLast = log[log.size() - 2].text;
  const char *note =
      "note: deep sleep entered with the analog power on, as drivers do straight after F4; no "
      "known fact asks for a power off first";
  if (GetParam().noted) {
    EXPECT_EQ(beforeLast, "0x10 deep sleep mode: 01 (mode 1, memories kept)");
    EXPECT_EQ(last, note);
  } else {
    EXPECT_EQ(last, "0x10 deep sleep mode: 01 (mode 1, memories kept)");
  }
  EXPECT_EQ(panel().state(), emulator::ControllerState::DeepSleep);
}

INSTANTIATE_TEST_SUITE_P(Activation, UpdateControlSleep,
                         ::testing::Values(SleepCase{0xF4, true}, SleepCase{0x83, false},
                                           SleepCase{0xF7, false}));

}  // namespace
