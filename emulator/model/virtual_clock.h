// The emulator's time: advanced by the board calls' modelled costs. In
// real-time pacing it also keeps step with wall time: it holds the caller back
// so that virtual time does not run ahead, and catches up with what the
// program spent between board calls so that it does not fall behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "emulator_types.h"

namespace emulator {

class VirtualClock {
 public:
  // Real-time pacing sleeps are cut short once `stopping` says so, so that a
  // stopped program does not first sleep out a long delay.
  explicit VirtualClock(std::function<bool()> stopping) : stopping_(std::move(stopping)) {}
  void start(Pacing pacing);

  std::uint64_t nowNs() const { return nowNs_; }

  void advance(std::uint64_t ns) {
    nowNs_ += ns;
    if (pacing_ == Pacing::RealTime && nowNs_ >= nextPacingCheckNs_) keepPace();
  }

  void advanceTo(std::uint64_t atNs) {
    if (atNs > nowNs_) advance(atNs - nowNs_);
  }

  // In real-time pacing, brings virtual time up to wall time when the program
  // has left it behind by more than a pacing step (sleeping, or at work of its
  // own between board calls); less is the pacing's own slack. Instant pacing
  // keeps pure virtual time. Asked at every board call, so the pacing is
  // checked here, in line.
  void followWall() {
    if (pacing_ == Pacing::RealTime) catchUpWithWall();
  }

 private:
  void catchUpWithWall();
  void keepPace();
  std::int64_t wallNs() const;

  std::uint64_t nowNs_ = 0;
  Pacing pacing_ = Pacing::Instant;
  std::uint64_t nextPacingCheckNs_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  std::function<bool()> stopping_;
};

}  // namespace emulator
