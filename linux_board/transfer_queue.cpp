#include "transfer_queue.h"

#include <algorithm>
#include <cstdlib>

#include "millis_clock.h"
#include "report.h"
#include "spi_channels.h"

namespace linux_board {

namespace {

// Longer than the time between two board calls of one byte's framing (a few
// microseconds on a Pi Zero), shorter than the driver's shortest spin wait
// (about 55 us on a fast PC, several times that on a Pi).
constexpr std::int64_t kPauseNs = 20000;
// Enough for the driver's longest spin wait, the settling after deep sleep (a
// few milliseconds on the slowest Pi), without replaying a program's long
// computations.
constexpr std::int64_t kLongestKeptPauseNs = 10000000;

struct Queue {
  std::int64_t lastQueuedNs = 0;
  bool settlesAtExit = false;
};

Queue &queue() {
  static Queue state;
  return state;
}

bool flushChannel(int channel) {
  if (const auto failure = spiChannel(channel).device.flush()) {
    reportSpiChannelOnce(channel, ": " + describe(*failure, "it"));
    return false;
  }
  return true;
}

bool anyQueued() {
  for (int channel = 0; channel < kSpiChannels; ++channel) {
    if (spiChannel(channel).device.hasQueued()) return true;
  }
  return false;
}

// Sends the queue, then keeps the pause the driver made since its last byte.
void settleAt(std::int64_t nowNs) {
  const std::int64_t pauseNs = nowNs - queue().lastQueuedNs;
  for (int channel = 0; channel < kSpiChannels; ++channel) flushChannel(channel);
  if (pauseNs >= kPauseNs) sleepNs(std::min(pauseNs, kLongestKeptPauseNs));
}

void settleAtExit() { settleQueuedTransfers(); }

}  // namespace

bool queueTransfer(int channel, std::uint8_t byte) {
  for (int other = 0; other < kSpiChannels; ++other) {
    if (other != channel) flushChannel(other);
  }
  if (!queue().settlesAtExit) queue().settlesAtExit = std::atexit(settleAtExit) == 0;
  queue().lastQueuedNs = monotonicNs();
  if (const auto failure = spiChannel(channel).device.queue(byte)) {
    reportSpiChannelOnce(channel, ": " + describe(*failure, "it"));
    return false;
  }
  return true;
}

void settleQueuedTransfers() {
  if (anyQueued()) settleAt(monotonicNs());
}

void noteBoardCall() {
  if (!anyQueued()) return;
  const std::int64_t nowNs = monotonicNs();
  if (nowNs - queue().lastQueuedNs >= kPauseNs) settleAt(nowNs);
}

}  // namespace linux_board
