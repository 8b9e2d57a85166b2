#include "update_sequencer.h"

#include <algorithm>

#include "controller_commands.h"
#include "timing.h"
#include "update_kind.h"

namespace epdemu {

namespace {

// What the temperature sensor reads: room temperature, 25 degrees in the
// register's 1/16 degree steps.
constexpr std::uint16_t kMeasuredTemperature = 25 * 16;

bool has(std::uint8_t value, std::uint8_t bit) { return (value & bit) != 0; }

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
  } else if (waveform_.mode2 != mode2) {
    problems.push_back(
        {atNs, WarningKind::WaveformForOtherMode, 0, value, waveform_.mode2 ? 2 : 1});
  }
  return problems;
}

Activation UpdateSequencer::run(std::uint8_t value, std::uint64_t atNs, std::uint16_t &temperature,
                                const Settings &settings, std::uint32_t slowdown) {
  Activation activation;
  activation.kind = activationKind(value);
  const bool mode2 = has(value, update::kDisplayMode2);
  std::uint64_t ms = 0;

  if (has(value, update::kEnableClock)) power_.clock = true;
  if (has(value, update::kEnableAnalog) && !power_.analog) {
    power_.analog = true;
    ms += settings.powerOnMs;
  }
  if (has(value, update::kLoadTemperature)) temperature = kMeasuredTemperature;
  if (has(value, update::kLoadWaveform)) waveform_ = {true, mode2, temperature};
  if (has(value, update::kDisplay)) {
    activation.problems = displayProblems(value, atNs);
    activation.drivesGlass = power_.analog;
  }
  if (activation.drivesGlass) {
    ms += displayMs(activation.kind, settings);
  } else if (has(value, update::kLoadTemperature) || has(value, update::kLoadWaveform)) {
    ms += settings.loadOnlyMs;
  }
  if (has(value, update::kDisableAnalog) && power_.analog) {
    power_.analog = false;
    ms += settings.powerOffMs;
  }
  if (has(value, update::kDisableClock)) power_.clock = false;

  activation.name = activationName(value, power_.analog);
  activation.durationNs = ms * std::max<std::uint32_t>(slowdown, 1) * timing::kNsPerMs;
  return activation;
}

}  // namespace epdemu
