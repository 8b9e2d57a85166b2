// What the panel makers advise for the glass's sake, checked as the run goes:
// deep sleep soon after an update, a full refresh every few partial ones
// (ghosting builds up), and full-screen refreshes not too close together.
// Each breach is a warning, in the log, on the page and on the console.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "emulator_types.h"
#include "model_events.h"
#include "panel_snapshot.h"

namespace emulator {

class PanelCare {
 public:
  void start(const PanelCareLimits &limits);

  // Each returns the warnings the event gives, if any.
  std::vector<WarningEvent> logged(const ProtocolEvent &event);
  std::vector<WarningEvent> refreshed(const RefreshRecord &refresh);
  // The panel still awake at this time, with nothing happening.
  std::optional<WarningEvent> checkAwake(std::uint64_t nowNs);

  // What the run leaves for the next, and takes from the last: the counts
  // in wall seconds, this run's time 0 being runStartSeconds.
  PanelCareCarry carried(long long runStartSeconds) const;
  void resume(const PanelCareCarry &carry, long long runStartSeconds);

 private:
  PanelCareLimits limits_;
  bool awake_ = false;
  bool awakeWarned_ = false;
  std::uint64_t awakeSinceNs_ = 0;
  std::uint32_t partialsInARow_ = 0;
  // Before this run's start (a run before it) is below 0.
  std::optional<std::int64_t> lastFullStartNs_;
};

}  // namespace emulator
