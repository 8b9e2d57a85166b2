/*
 * Tracks how long the panel stays awake, how many partial refreshes follow each other and how
 * close full-screen ones start, and returns a warning when a limit is passed. Logged events and
 * refreshes both check the awake time first, then update the state. A displayed refresh starts the
 * awake period, and deep sleep ends it. The partial count and last full-screen start can be
 * carried between runs.
 */
#include "panel_care.h"

#include "timing.h"

namespace emulator {
namespace {

using timing::kNsPerSecond;

bool fullScreen(RefreshKind kind) { return kind == RefreshKind::Full || kind == RefreshKind::Fast; }

}  // namespace

// Resets the counts too, so resume must come after start or its values are lost.
void PanelCare::start(const PanelCareLimits &limits) {
  *this = PanelCare();
  limits_ = limits;
}

std::optional<WarningEvent> PanelCare::checkAwake(std::uint64_t nowNs) {
  const std::uint64_t limitNs = limits_.awakeSeconds * kNsPerSecond;
  // A limit of 0 turns the check off, and awakeWarned_ keeps it to one warning until the next
  // displayed refresh.
  if (!awake_ || awakeWarned_ || limitNs == 0 || nowNs - awakeSinceNs_ <= limitNs) {
    return std::nullopt;
  }
  awakeWarned_ = true;
  // Stamped when the limit ran out, which may be earlier than nowNs.
  return WarningEvent{awakeSinceNs_ + limitNs, WarningKind::AwakeTooLong, 0,
                      static_cast<std::int64_t>(limits_.awakeSeconds)};
}

std::vector<WarningEvent> PanelCare::logged(const ProtocolEvent &event) {
  std::vector<WarningEvent> warnings;
  // Checked before the sleep command clears awake_, so going to sleep too late still warns.
  if (auto awake = checkAwake(eventTime(event))) warnings.push_back(*awake);
  const auto *sent = std::get_if<CommandEvent>(&event);
  if (sent && entersDeepSleep(*sent)) awake_ = false;
  return warnings;
}

std::vector<WarningEvent> PanelCare::refreshed(const RefreshRecord &refresh) {
  std::vector<WarningEvent> warnings;
  if (auto awake = checkAwake(refresh.startNs)) warnings.push_back(*awake);
  if (!refresh.displayed) return warnings;
  awake_ = true;
  awakeWarned_ = false;
  awakeSinceNs_ = refresh.endNs;
  if (refresh.kind == RefreshKind::Partial) {
    // Equality warns once per series: with a limit of 5 the sixth partial warns, the seventh
    // doesn't.
    if (++partialsInARow_ == limits_.partialsInARow + 1 && limits_.partialsInARow > 0) {
      warnings.push_back({refresh.startNs, WarningKind::ManyPartials, 0,
                          static_cast<std::int64_t>(limits_.partialsInARow)});
    }
    return warnings;
  }
  partialsInARow_ = 0;
  if (!fullScreen(refresh.kind)) return warnings;
  const auto gapNs = static_cast<std::int64_t>(limits_.fullGapSeconds * kNsPerSecond);
  const auto startNs = static_cast<std::int64_t>(refresh.startNs);
  // A gap below 0 (a clock set back by EPD_EMU_CLOCK_START) says nothing.
  if (lastFullStartNs_ && gapNs > 0 && startNs >= *lastFullStartNs_ &&
      startNs - *lastFullStartNs_ < gapNs) {
    warnings.push_back({refresh.startNs, WarningKind::FullTooSoon, 0, startNs - *lastFullStartNs_,
                        static_cast<std::int64_t>(limits_.fullGapSeconds)});
  }
  lastFullStartNs_ = startNs;
  return warnings;
}

PanelCareCarry PanelCare::carried(long long runStartSeconds) const {
  PanelCareCarry carry;
  carry.partialsInARow = partialsInARow_;
  if (lastFullStartNs_) {
    // Whole seconds, rounded down: a gap is never read as longer than it was.
    const std::int64_t ns = *lastFullStartNs_;
    // Division truncates toward zero, so negatives are rounded by hand: -1.5 s becomes -2, not -1.
    const std::int64_t seconds = ns >= 0 ? ns / static_cast<std::int64_t>(kNsPerSecond)
                                         : -((-ns + static_cast<std::int64_t>(kNsPerSecond) - 1) /
                                             static_cast<std::int64_t>(kNsPerSecond));
    carry.lastFullWallSeconds = runStartSeconds + seconds;
  }
  return carry;
}

void PanelCare::resume(const PanelCareCarry &carry, long long runStartSeconds) {
  partialsInARow_ = carry.partialsInARow;
  lastFullStartNs_.reset();
  // Zero means no earlier full-screen refresh. One at wall second 1000, with this run starting at
  // 1060, becomes -60 s.
  if (carry.lastFullWallSeconds != 0) {
    lastFullStartNs_ =
        (carry.lastFullWallSeconds - runStartSeconds) * static_cast<std::int64_t>(kNsPerSecond);
  }
}

}  // namespace emulator
