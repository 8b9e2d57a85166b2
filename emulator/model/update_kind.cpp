/*
 * Sorts an activation into a refresh kind by its update control 2 bits and puts it into words. The
 * kind is decided first and the naming builds on it, so the facts passed in must carry the kind
 * that activationKind gives for the same bits and the same earlier power state. No state is kept
 * between calls.
 */
#include "update_kind.h"

#include "controller_commands.h"

namespace emulator {

namespace {

bool has(std::uint8_t value, std::uint8_t bit) { return (value & bit) != 0; }

// An empty result means neither load bit is set, and activationName then falls back to the clock
// bits. The mode is mentioned only with a waveform load.
std::string loadName(std::uint8_t value) {
  const bool temperature = has(value, update::kLoadTemperature);
  if (!has(value, update::kLoadWaveform)) return temperature ? "read temperature" : "";
  std::string text = temperature ? "read temperature, load waveform"
                                 : "load waveform for the temperature register";
  if (has(value, update::kDisplayMode2)) text += " (mode 2)";
  return text;
}

std::string clockName(std::uint8_t value) {
  const bool on = has(value, update::kEnableClock);
  const bool off = has(value, update::kDisableClock);
  if (on && off) return "clock on and off";
  if (on) return "clock on";
  if (off) return "clock off";
  return "nothing";
}

// The bits as the activation runs them: switching on a power already on does nothing.
std::uint8_t effectiveBits(std::uint8_t value, bool analogOnBefore) {
  return analogOnBefore ? static_cast<std::uint8_t>(value & ~update::kEnableAnalog) : value;
}

}  // namespace

RefreshKind activationKind(std::uint8_t value, bool hotWaveform, bool analogOnBefore) {
  if (has(value, update::kDisplay)) {
    // A display outranks the power bits, and mode 2 is tested before the temperature class, so a
    // mode 2 display is partial even with a hot waveform.
    if (has(value, update::kDisplayMode2)) return RefreshKind::Partial;
    return hotWaveform ? RefreshKind::Fast : RefreshKind::Full;
  }
  // With both analog bits and no display, power that was off gives on and off together, hence
  // LoadOnly; power that was already on loses its on bit and gives PowerOff.
  const bool on = has(effectiveBits(value, analogOnBefore), update::kEnableAnalog);
  const bool off = has(value, update::kDisableAnalog);
  if (on && !off) return RefreshKind::PowerOn;
  if (off && !on) return RefreshKind::PowerOff;
  return RefreshKind::LoadOnly;
}

const char *refreshKindName(RefreshKind kind) {
  switch (kind) {
    case RefreshKind::Full:
      return "full";
    case RefreshKind::Fast:
      return "fast";
    case RefreshKind::Partial:
      return "partial";
    case RefreshKind::PowerOn:
      return "power-on";
    case RefreshKind::PowerOff:
      return "power-off";
    case RefreshKind::LoadOnly:
      return "load-only";
  }
  // Reached only by a value outside the enumeration, since each kind returns above.
  return "unknown";
}

std::string activationName(const ActivationFacts &facts) {
  const std::uint8_t value = effectiveBits(facts.updateControl2, facts.analogOnBefore);
  switch (facts.kind) {
    case RefreshKind::PowerOn:
      return "power on";
    case RefreshKind::PowerOff:
      return "power off";
    case RefreshKind::LoadOnly:
      break;
    default:
      return std::string(refreshKindName(facts.kind)) + " refresh" +
             (facts.analogOnAfter ? ", power stays on" : "") +
             (facts.noWaveformForTemperature
                  ? ", nothing displayed: no waveform for the temperature"
                  : "");
  }
  // Only LoadOnly gets here. An effective power-on bit without the off bit would have been
  // PowerOn, so finding it set means the power went on and off again.
  if (has(value, update::kEnableAnalog)) return "power on and off";
  const std::string load = loadName(value);
  return load.empty() ? clockName(value) : load;
}

std::string selectedSequenceName(std::uint8_t value) {
  const bool ownLoad = has(value, update::kLoadWaveform);
  const bool staysOn = has(value, update::kEnableAnalog) && !has(value, update::kDisableAnalog);
  // The power is taken as off beforehand, so an enable bit always counts. A mode 1 display with
  // its own load is named full, one without it fast.
  return activationName({activationKind(value, !ownLoad, false), value, false, staysOn});
}

}  // namespace emulator
