// Lets the stop-signal thread wait until no board call is running and keep the
// next one from starting, at the price of one atomic exchange per call (a lock
// would halve the emulator's speed).
#pragma once

#include <atomic>

namespace emulator {

class StopGate {
 public:
  // The board call's side: marks a call as running, or parks the caller for
  // good once the gate has closed (the process is about to end).
  void enter() {
    inCall_.store(true);
    if (closed_.load()) parkForGood();
  }
  void leave() { inCall_.store(false, std::memory_order_release); }

  // The stopping thread's side: returns once no call runs, none will start.
  void closeBetweenCalls();
  // Whether a stop is waiting: a call that would only sleep (pacing) may cut
  // its sleep short.
  bool closing() const { return closed_.load(std::memory_order_relaxed); }

 private:
  [[noreturn]] void parkForGood();

  std::atomic<bool> inCall_{false};
  std::atomic<bool> closed_{false};
};

// Holds the gate for one board call.
class CallInProgress {
 public:
  explicit CallInProgress(StopGate &gate) : gate_(&gate) { gate.enter(); }
  CallInProgress(CallInProgress &&other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
  CallInProgress(const CallInProgress &) = delete;
  CallInProgress &operator=(const CallInProgress &) = delete;
  CallInProgress &operator=(CallInProgress &&) = delete;
  ~CallInProgress() {
    if (gate_) gate_->leave();
  }

 private:
  StopGate *gate_;
};

}  // namespace emulator
