#include "virtual_clock.h"

#include <algorithm>
#include <thread>

#include "timing.h"

namespace emulator {

namespace {
// Reading the wall clock on every byte would cost more than the byte itself.
constexpr std::uint64_t kPacingStepNs = timing::kNsPerMs;
// How long a stop may wait for a pacing sleep.
constexpr std::int64_t kLongestSleepNs = 50 * static_cast<std::int64_t>(timing::kNsPerMs);
}  // namespace

void VirtualClock::start(Pacing pacing) {
  nowNs_ = 0;
  pacing_ = pacing;
  nextPacingCheckNs_ = kPacingStepNs;
  wallStart_ = std::chrono::steady_clock::now();
}

std::int64_t VirtualClock::wallNs() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                              wallStart_)
      .count();
}

void VirtualClock::catchUpWithWall() {
  const auto wall = static_cast<std::uint64_t>(wallNs());
  if (wall <= nowNs_ + kPacingStepNs) return;
  nowNs_ = wall;
  nextPacingCheckNs_ = nowNs_ + kPacingStepNs;
}

void VirtualClock::keepPace() {
  for (;;) {
    const auto aheadNs = static_cast<std::int64_t>(nowNs_) - wallNs();
    if (aheadNs <= 0 || stopping_()) break;
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(aheadNs, kLongestSleepNs)));
  }
  nextPacingCheckNs_ = nowNs_ + kPacingStepNs;
}

}  // namespace emulator
