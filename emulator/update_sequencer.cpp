/*
 * Turns one 0x22 value into an Activation: its kind, name, duration, whether the glass is driven,
 * and any problems. The value's bits are applied in a fixed order: clock and analog on,
 * temperature, waveform, display, analog and clock off. power_ and waveform_ outlive the call, so
 * a later value can rely on what an earlier one switched on or loaded. displayProblems() judges
 * the display step against that state, and displayMs() supplies its time.
 */
#include "update_sequencer.h"

#include <algorithm>

#include "controller_commands.h"
#include "output_text.h"
#include "timing.h"
#include "update_kind.h"

namespace epdemu {

namespace {

// What the temperature sensor reads: room temperature, 25 degrees in the
// register's 1/16 degree steps.
constexpr std::uint16_t kMeasuredTemperature = 25 * 16;

bool has(std::uint8_t value, std::uint8_t bit) { return (value & bit) != 0; }

const char *modeName(bool mode2) { return mode2 ? "mode 2" : "mode 1"; }

// The refresh settings are whole sequences that power on, refresh and power
// off (F7, C7, FF), as they were measured; the display alone is the rest.
std::uint32_t displayMs(RefreshKind kind, const Settings &settings) {
  std::uint32_t whole = settings.partialRefreshMs;
  if (kind == RefreshKind::Full) whole = settings.fullRefreshMs;
  if (kind == RefreshKind::Fast) whole = settings.fastRefreshMs;
  // Summed in 64 bits so that two large settings cannot wrap. With a whole of 600 ms, 100 ms on
  // and 150 ms off, the display alone takes 350 ms.
  const std::uint64_t power = std::uint64_t{settings.powerOnMs} + settings.powerOffMs;
  return whole > power ? static_cast<std::uint32_t>(whole - power) : 0;
}

}  // namespace

// Must run after the value's own power-on and load steps, or a value that does both itself would
// be reported. A missing waveform hides the mode check, since there is no loaded mode to compare.
std::vector<std::string> UpdateSequencer::displayProblems(std::uint8_t value) const {
  const std::string prefix = "0x22 value 0x" + hexByte(value) + " ";
  const bool mode2 = has(value, update::kDisplayMode2);
  std::vector<std::string> problems;
  if (!power_.analog) {
    problems.push_back(prefix +
                       "displays while the analog power is off and does not switch it on "
                       "(0x40): nothing drives the glass");
  }
  if (!waveform_.loaded) {
    problems.push_back(prefix +
                       "displays with no waveform loaded since reset (0x10 loads one); shown "
                       "as if one were");
  } else if (waveform_.mode2 != mode2) {
    problems.push_back(prefix + "displays in " + modeName(mode2) +
                       " with the waveform loaded for " + modeName(waveform_.mode2) +
                       ": the wrong drive for these pixels");
  }
  return problems;
}

Activation UpdateSequencer::run(std::uint8_t value, std::uint16_t &temperature,
                                const Settings &settings, std::uint32_t slowdown) {
  Activation activation;
  activation.kind = activationKind(value);
  const bool mode2 = has(value, update::kDisplayMode2);
  std::uint64_t ms = 0;

  if (has(value, update::kEnableClock)) power_.clock = true;
  // Time is charged only for a real change: analog power that is already on costs nothing here.
  if (has(value, update::kEnableAnalog) && !power_.analog) {
    power_.analog = true;
    ms += settings.powerOnMs;
  }
  if (has(value, update::kLoadTemperature)) temperature = kMeasuredTemperature;
  // The temperature goes in after the step above, so a value with both bits loads for the fresh
  // reading; without that bit, the caller's register value is used.
  if (has(value, update::kLoadWaveform)) waveform_ = {true, mode2, temperature};
  if (has(value, update::kDisplay)) {
    activation.problems = displayProblems(value);
    activation.drivesGlass = power_.analog;
  }
  if (activation.drivesGlass) {
    // Loading adds no time of its own when the glass is driven; loadOnlyMs counts only otherwise.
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
  // A slowdown of 0 counts as 1, and ms being 64 bits wide keeps the whole product in 64 bits.
  activation.durationNs = ms * std::max<std::uint32_t>(slowdown, 1) * timing::kNsPerMs;
  return activation;
}

}  // namespace epdemu
