// A stand-in for the kernel's GPIO and SPI drivers behind two ordinary files:
// ioctl calls on them are answered here and written down as readable lines,
// and what they do to the panel's lines is kept as the wire tokens of the
// golden streams; every other ioctl goes to the real kernel. A line one process
// requested is busy for every other process on the same chip file until the
// line is closed or the process ends, as the kernel keeps it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tests {

// How the kernel's SPI core names the holder of channel 0's chip select.
constexpr char kSpiDriverChipSelect[] = "spi0 CS0";

struct FakeKernel {
  FakeKernel() = default;
  FakeKernel(const FakeKernel &) = delete;
  FakeKernel &operator=(const FakeKernel &) = delete;
  ~FakeKernel();

  std::string chipPath;
  std::string chipLabel = "pinctrl-bcm2711";
  std::string spiPath;
  // Lines held outside the test (a kernel driver, another program), with the
  // name the kernel gives their holder.
  std::map<unsigned, std::string> heldLines;
  std::map<unsigned, bool> inputLevels;
  // The reads of a line that fail with EIO, counted from 1 for each line:
  // the kernel could not get the level.
  std::map<unsigned, std::set<int>> failingReads;
  std::uint8_t spiReply = 0;
  // For a child process whose records the test cannot see: what would reach
  // the panel (level changes, SPI messages) is also written to standard error.
  bool sendsOnStderr = false;

  // "request 24 input falling-edges as epaper (pid 12)", "set 25 high",
  // "spi transfer 12 | 00 at 8000000 Hz, 8 bits" (| : chip select rises
  // between the transfers; a message whose last transfer asks for a change
  // ends in ", chip select held": the kernel's SPI driver then leaves chip
  // select low until the next message), ...
  std::vector<std::string> calls;
  // What the panel sees: "C12", "DF9", "reset", "busy" as in the golden
  // streams; a byte sent outside a chip-select frame of its own is "unframed(12)".
  std::vector<std::string> wire;
  // How many SPI messages reached the kernel.
  int spiMessages = 0;

  // The monotonic clock stands still from now on and moves only when the test
  // moves it; a sleep passes at once, moves it and is written down as a call
  // ("sleep 5000 us"). Until then, and for other clocks, the real one.
  void useStillClock();
  void advanceClock(std::chrono::nanoseconds by);

  // The input reads high until the delay has passed, then falls and the
  // falling-edge event that the GPIO character device would queue follows.
  // The line must be requested already.
  void fallAfter(unsigned offset, std::chrono::milliseconds delay);
  // When the line last fell.
  std::chrono::steady_clock::time_point fellAt;
  // The input reads high once more, then falls, its falling-edge event queued
  // as that read returns: the panel finishing between a read and the wait for
  // the edge. The line must be requested already.
  void fallAfterNextRead(unsigned offset);

  bool stillClock = false;
  std::int64_t clockNs = 0;
  std::map<int, unsigned> lineOfFd;
  // This process's claim on each line it requested, shared with other
  // processes through the chip file.
  std::map<unsigned, int> claimOfLine;
  std::map<unsigned, int> eventWriterOf;
  std::map<unsigned, bool> outputLevels;
  int bytesSinceSelect = 0;
  // Bytes of a chip-select frame that a message left open.
  std::vector<std::uint8_t> openFrame;
  std::map<unsigned, bool> fallsAfterNextRead;
  std::map<unsigned, int> readsOfLine;
  unsigned fallingLine = 0;
  std::atomic<bool> fallScheduled{false};
  std::atomic<bool> fallen{false};
  std::thread faller;
};

// Installs the fake until uninstalled; ioctl passes straight through otherwise.
void installFakeKernel(FakeKernel *kernel);
void uninstallFakeKernel();

}  // namespace tests
