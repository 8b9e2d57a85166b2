// Update control 2 run as its bits, in the controller's order, on the state
// that persists between activations: clock and analog power, the loaded
// waveform and the temperature register.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "emulator_types.h"
#include "model_events.h"
#include "waveform_table.h"

namespace emulator {

struct Activation {
  RefreshKind kind = RefreshKind::LoadOnly;
  ActivationFacts facts;
  std::string name;          // from the facts
  bool drivesGlass = false;  // displays, with the analog power to do it
  std::uint64_t durationNs = 0;
  StepTimes steps;  // durationNs by kind of step, for the energy estimate
  // Where the sequence cannot work on the controller.
  std::vector<WarningEvent> problems;
};

class UpdateSequencer {
 public:
  // Power-on and both resets: clock and analog off, no waveform.
  void reset() {
    power_ = {};
    waveform_ = {};
    hostTable_.reset();
  }

  // Runs one activation of updateControl2 started at atNs; a temperature
  // read replaces the temperature register.
  Activation run(std::uint8_t updateControl2, std::uint64_t atNs, std::uint16_t &temperature,
                 const Settings &settings, std::uint32_t slowdown);

  const UpdatePower &power() const { return power_; }
  const LoadedWaveform &waveform() const { return waveform_; }
  // 0x32: the host's own waveform, in use until the next load, `count` of
  // the controller's `tableBytes`; read as a table where the controller's has
  // the layout the model knows (waveform_table.h).
  void useHostWaveform(const std::uint8_t *bytes, std::size_t count, std::size_t tableBytes);
  // The host's table as the layout reads it; none for the one-time memory's.
  const std::optional<WaveformTable> &hostTable() const { return hostTable_; }

 private:
  // The display step's problems with the state the earlier steps left.
  std::vector<WarningEvent> displayProblems(std::uint8_t updateControl2, std::uint64_t atNs) const;

  UpdatePower power_;
  LoadedWaveform waveform_;
  std::optional<WaveformTable> hostTable_;
  std::size_t hostTableBytes_ = 0;
};

// The frame rates the settings give a host waveform's codes.
FrameRates frameRatesOf(const Settings &settings);

}  // namespace emulator
