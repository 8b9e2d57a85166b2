/*
 * Adds up charge lazily: time is billed at the current state's current only when a state change,
 * an activation or a reading of the total asks for it.
 */
#include "energy_meter.h"

#include "timing.h"

namespace emulator {

std::uint32_t EnergyMeter::microAmps(PanelState state) const {
  switch (state) {
    case PanelState::DeepSleep:
      return currents_.deepSleepMicroAmps;
    case PanelState::ClockOn:
      return currents_.clockOnMicroAmps;
    case PanelState::AnalogOn:
      return currents_.analogOnMicroAmps;
    case PanelState::Driving:
      return currents_.drivingMicroAmps;
    case PanelState::Idle:
      break;
  }
  return currents_.idleMicroAmps;
}

// uA x ns = 1e-15 C; nC are 1e-9 C.
void EnergyMeter::charge(std::uint64_t atNs) {
  // Also keeps the unsigned difference below from wrapping when atNs is earlier.
  if (atNs <= sinceNs_) return;
  // For example, 1 ms at 20 uA is 1'000'000 x 20 / 1'000'000 = 20 nC; fractions are dropped.
  totalNanoCoulombs_ += (atNs - sinceNs_) * microAmps(state_) / 1'000'000;
  sinceNs_ = atNs;
}

// uA x ms = 1e-9 C: nC directly.
std::uint64_t EnergyMeter::activation(std::uint64_t startNs, std::uint64_t endNs,
                                      const StepTimes &steps) {
  charge(startNs);
  const std::uint64_t nanoCoulombs = steps.clockMs * currents_.clockOnMicroAmps +
                                     steps.analogMs * currents_.analogOnMicroAmps +
                                     steps.drivingMs * currents_.drivingMicroAmps;
  totalNanoCoulombs_ += nanoCoulombs;
  // The steps have paid for this interval, so the state's current must not be charged for it
  // again.
  sinceNs_ = endNs;
  return nanoCoulombs;
}

}  // namespace emulator
