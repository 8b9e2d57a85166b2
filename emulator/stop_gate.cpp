#include "stop_gate.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace emulator {
namespace {
constexpr auto kCallPoll = std::chrono::microseconds(100);
}  // namespace

// Both sides store their flag, then read the other's, all sequentially
// consistent: at least one of them sees the other and gives way.
void StopGate::closeBetweenCalls() {
  closed_.store(true);
  while (inCall_.load()) std::this_thread::sleep_for(kCallPoll);
}

void StopGate::parkForGood() {
  inCall_.store(false);
  for (;;) pause();
}

}  // namespace emulator
