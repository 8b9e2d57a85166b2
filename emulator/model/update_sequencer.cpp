#include "update_sequencer.h"

#include <algorithm>

#include "controller_commands.h"
#include "timing.h"
#include "update_kind.h"
#include "waveform_table.h"

namespace emulator {

namespace {

// What the temperature sensor reads: room temperature, 25 degrees in the
// register's 1/16 degree steps.
constexpr std::uint16_t kMeasuredTemperature = 25 * 16;

bool has(std::uint8_t value, std::uint8_t bit) { return (value & bit) != 0; }

// The temperature ranges the panel's one-time memory holds waveforms for are
// panel-specific and unpublished. Modelled: the room waveforms up to the
// module's 50 degrees, the hot (short) ones above it up to 110 degrees, which
// covers the 90 to 110 degrees that drivers write for the fast refresh. The
// controller displays nothing for a temperature no range holds (0x7FF, the
// register's power-on value, among them).
constexpr int kColdestSixteenths = -25 * 16;  // the internal sensor's lowest
constexpr int kRoomLimitSixteenths = 50 * 16;
constexpr int kHotLimitSixteenths = 110 * 16;

enum class WaveformRange { Room, Hot, None };

// Twelve bits of two's complement, in sixteenths of a degree; each range
// holds its upper bound, not its lower one.
WaveformRange rangeFor(std::uint16_t temperature) {
  const int sixteenths = (temperature & 0x800) ? int{temperature} - 0x1000 : int{temperature};
  if (sixteenths <= kColdestSixteenths || sixteenths > kHotLimitSixteenths) {
    return WaveformRange::None;
  }
  return sixteenths <= kRoomLimitSixteenths ? WaveformRange::Room : WaveformRange::Hot;
}

// The refresh settings are whole sequences that power on, refresh and power
// off (F7, C7, FF), as they were measured; the display alone is the rest.
std::uint32_t displayMs(RefreshKind kind, const Settings &settings) {
  std::uint32_t whole = settings.partialRefreshMs;
  if (kind == RefreshKind::Full) whole = settings.fullRefreshMs;
  if (kind == RefreshKind::Fast) whole = settings.fastRefreshMs;
  const std::uint64_t power = std::uint64_t{settings.powerOnMs} + settings.powerOffMs;
  return whole > power ? static_cast<std::uint32_t>(whole - power) : 0;
}

}  // namespace

std::vector<WarningEvent> UpdateSequencer::displayProblems(std::uint8_t value,
                                                           std::uint64_t atNs) const {
  const bool mode2 = has(value, update::kDisplayMode2);
  std::vector<WarningEvent> problems;
  if (!power_.analog) problems.push_back({atNs, WarningKind::UnpoweredDisplay, 0, value});
  if (!waveform_.loaded) {
    problems.push_back({atNs, WarningKind::NoWaveform, 0, value});
  } else if (waveform_.hostWritten) {
    if (waveform_.hostBytes < hostTableBytes_) {
      problems.push_back({atNs, WarningKind::ShortHostWaveform, 0, value,
                          static_cast<std::int64_t>(waveform_.hostBytes)});
    }
    return problems;
  } else if (rangeFor(waveform_.temperature) == WaveformRange::None) {
    problems.push_back(
        {atNs, WarningKind::NoWaveformForTemperature, 0, value, waveform_.temperature});
  } else if (waveform_.mode2 != mode2) {
    problems.push_back(
        {atNs, WarningKind::WaveformForOtherMode, 0, value, waveform_.mode2 ? 2 : 1});
  }
  return problems;
}

Activation UpdateSequencer::run(std::uint8_t value, std::uint64_t atNs, std::uint16_t &temperature,
                                const Settings &settings, std::uint32_t slowdown) {
  Activation activation;
  const bool mode2 = has(value, update::kDisplayMode2);
  const bool analogBefore = power_.analog;

  if (has(value, update::kEnableClock)) power_.clock = true;
  StepTimes &steps = activation.steps;
  if (has(value, update::kEnableAnalog) && !power_.analog) {
    power_.analog = true;
    steps.analogMs += settings.powerOnMs;
  }
  if (has(value, update::kLoadTemperature)) temperature = kMeasuredTemperature;
  if (has(value, update::kLoadWaveform)) {
    waveform_ = {true, mode2, temperature};
    hostTable_.reset();
  }
  // Without a waveform since reset the display is shown as if one were loaded
  // for room temperature.
  const WaveformRange range = waveform_.loaded && !waveform_.hostWritten
                                  ? rangeFor(waveform_.temperature)
                                  : WaveformRange::Room;
  activation.kind = activationKind(value, range == WaveformRange::Hot, analogBefore);
  std::uint64_t drivingNs = 0;
  if (has(value, update::kDisplay)) {
    activation.problems = displayProblems(value, atNs);
    activation.drivesGlass = power_.analog && range != WaveformRange::None;
    activation.facts.noWaveformForTemperature = range == WaveformRange::None;
  }
  // A load or temperature read beside a power on takes no time of its own:
  // F8 measured 95.9 ms against E0's 95.1 ms.
  const bool loads = has(value, update::kLoadTemperature) || has(value, update::kLoadWaveform);
  const bool powersOn = !analogBefore && power_.analog;
  if (activation.drivesGlass) {
    // A host table is timed from its own phases; the one-time memory's as measured.
    drivingNs = hostTable_ ? waveformDurationNs(*hostTable_, frameRatesOf(settings))
                           : displayMs(activation.kind, settings) * timing::kNsPerMs;
    steps.drivingMs += (drivingNs + timing::kNsPerMs / 2) / timing::kNsPerMs;
  } else if (loads && !powersOn) {
    steps.clockMs += settings.loadOnlyMs;
  }
  if (has(value, update::kDisableAnalog) && power_.analog) {
    power_.analog = false;
    steps.analogMs += settings.powerOffMs;
  }
  if (has(value, update::kDisableClock)) power_.clock = false;

  ActivationFacts &facts = activation.facts;
  facts.kind = activation.kind;
  facts.updateControl2 = value;
  facts.analogOnBefore = analogBefore;
  facts.analogOnAfter = power_.analog;
  activation.name = activationName(activation.facts);
  const std::uint64_t times = std::max<std::uint32_t>(slowdown, 1);
  steps = {steps.clockMs * times, steps.analogMs * times, steps.drivingMs * times};
  activation.durationNs = (steps.clockMs + steps.analogMs) * timing::kNsPerMs + drivingNs * times;
  return activation;
}

void UpdateSequencer::useHostWaveform(const std::uint8_t *bytes, std::size_t count,
                                      std::size_t tableBytes) {
  waveform_ = {true, false, 0, true, count};
  hostTableBytes_ = tableBytes;
  hostTable_.reset();
  if (tableBytes == kLaidOutWaveformBytes) hostTable_ = parseWaveformTable(bytes, count);
}

FrameRates frameRatesOf(const Settings &settings) {
  return {settings.slowestFrameHz, settings.fastestFrameHz};
}

}  // namespace emulator
