// The run as a strip in virtual time, for the index page: initialisations,
// memory writes, busy periods, refreshes and deep sleep, each in a lane.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "emulator_types.h"
#include "model_events.h"
#include "panel_rows.h"

namespace emulator {

enum class Lane { Initialisation, Write, Busy, Refresh, DeepSleep };

struct TimelineMark {
  Lane lane;
  std::uint64_t startNs;
  std::uint64_t endNs;
  std::string label;  // shown on hover
  int refreshNumber;  // the refresh a Refresh mark links to, else 0
};

// Collects the marks of one page's stretch of time. Bounded: a run that
// writes or resets without end keeps at most kMostMarks and counts the rest.
class Timeline {
 public:
  static constexpr std::size_t kMostMarks = 2000;

  explicit Timeline(const PanelRow &panel) : panel_(&panel) {}

  void startAt(std::uint64_t ns);
  void logged(const ProtocolEvent &event);
  void refreshed(const RefreshRecord &refresh);

  std::uint64_t startNs() const { return startNs_; }
  std::uint64_t endNs() const { return endNs_; }
  // The strip as HTML: lane names, an SVG of the marks, a time axis.
  std::string html() const;

 private:
  // False when the bound left it out.
  bool add(TimelineMark mark);
  void reach(std::uint64_t ns);
  void endOpenWrite(std::uint64_t ns);

  const PanelRow *panel_;  // whose commands the marks name
  std::uint64_t startNs_ = 0;
  std::uint64_t endNs_ = 0;
  std::vector<TimelineMark> marks_;
  std::size_t leftOut_ = 0;
  // A memory write lasts until the next event; a deep sleep until a reset.
  int openWrite_ = -1;
  bool asleep_ = false;
  std::uint64_t asleepSinceNs_ = 0;
};

}  // namespace emulator
