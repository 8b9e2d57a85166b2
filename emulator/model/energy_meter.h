// The charge the panel draws, estimated from the time the controller spends
// in each state and a typical current for each (settings, from published
// figures; see docs/emulator-model.md). The Pi's own consumption is not in it.
#pragma once

#include <cstdint>

#include "emulator_types.h"

namespace emulator {

enum class PanelState { DeepSleep, Idle, ClockOn, AnalogOn, Driving };

class EnergyMeter {
 public:
  void start(const PanelCurrents &currents, std::uint64_t atNs) {
    currents_ = currents;
    state_ = PanelState::Idle;
    sinceNs_ = atNs;
    totalNanoCoulombs_ = 0;
  }
  // The state from atNs on; the time before it is charged at the state before.
  void enter(PanelState state, std::uint64_t atNs) {
    charge(atNs);
    state_ = state;
  }
  // An activation from startNs to endNs, charged by its steps (the time the
  // clock alone ran, the analog power ran, the glass was driven); returns
  // their charge in nC.
  std::uint64_t activation(std::uint64_t startNs, std::uint64_t endNs, const StepTimes &steps);
  // All drawn up to atNs, in nC.
  std::uint64_t totalNanoCoulombs(std::uint64_t atNs) {
    charge(atNs);
    return totalNanoCoulombs_;
  }

 private:
  void charge(std::uint64_t atNs);
  std::uint32_t microAmps(PanelState state) const;

  PanelCurrents currents_;
  PanelState state_ = PanelState::Idle;
  std::uint64_t sinceNs_ = 0;
  std::uint64_t totalNanoCoulombs_ = 0;
};

}  // namespace emulator
