// A stand-in for the kernel's GPIO and SPI drivers behind two ordinary files:
// ioctl calls on them are answered here and written down as readable lines;
// every other ioctl goes to the real kernel.
#ifndef EPDLINUX_TEST_FAKE_KERNEL_H
#define EPDLINUX_TEST_FAKE_KERNEL_H

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FakeKernel {
  std::string chipPath;
  std::string chipLabel = "pinctrl-bcm2711";
  std::string spiPath;
  // Lines another driver holds, with the name the kernel gives their holder.
  std::map<unsigned, std::string> heldLines;
  std::map<unsigned, bool> inputLevels;
  std::uint8_t spiReply = 0;

  // "request 24 input", "set 25 high", "spi transfer 12 at 8000000 Hz", ...
  std::vector<std::string> calls;
  std::map<int, unsigned> lineOfFd;
};

// Installs the fake until uninstalled; ioctl passes straight through otherwise.
void installFakeKernel(FakeKernel *kernel);
void uninstallFakeKernel();

#endif
