// The controller's two image memories (0x24 shown, 0x26 previous), each the
// full 176 x 296 pixels of which the glass shows 122 columns of the first 250
// lines, and the address counters that walk them.
#ifndef EPDEMU_RAM_H
#define EPDEMU_RAM_H

#include <array>
#include <cstdint>
#include <utility>

#include "controller_commands.h"
#include "emulator_types.h"

namespace epdemu {

constexpr unsigned kRamLineBytes = kSourceLineBytes;
constexpr unsigned kRamLines = 296;
// The counter registers' widths: values beyond the memory are representable
// (and dropped on write), values beyond these are not.
constexpr std::uint8_t kXAddressMask = 0x3F;
constexpr std::uint16_t kYAddressMask = 0x1FF;

class ImageMemories {
 public:
  void fill(std::uint8_t value);
  // False, and nothing stored, when (x, y) lies beyond the memory.
  bool store(Ram which, unsigned x, unsigned y, std::uint8_t value) {
    if (x >= kRamLineBytes || y >= kRamLines) return false;
    planes_[index(which)][y * kRamLineBytes + x] = value;
    return true;
  }
  std::uint8_t at(Ram which, unsigned x, unsigned y) const {
    return planes_[index(which)][y * kRamLineBytes + x];
  }
  Frame panelPart(Ram which) const;
  void copyShownToPrevious();
  // The two memories exchange roles.
  void swap() { std::swap(planes_[0], planes_[1]); }
  // A pseudo-random speckle, the same for the same seed.
  void fillNoise(std::uint32_t seed);
  // 0x46/0x47: blocks of the step size, alternating from the first step's value.
  void fillPattern(Ram which, std::uint8_t pattern);

 private:
  static int index(Ram which) { return which == Ram::Shown ? 0 : 1; }
  std::array<std::array<std::uint8_t, kRamLineBytes * kRamLines>, 2> planes_{};
};

namespace detail {
// One step of a counter; true when it passed its window end and reloaded.
template <typename T>
bool stepCounter(T &counter, T start, T end, bool increments, T mask) {
  if (counter == end) {
    counter = start;
    return true;
  }
  counter = static_cast<T>((increments ? counter + 1 : counter - 1) & mask);
  return false;
}
}  // namespace detail

// Moves the counters on by one byte as the data entry mode says: the first
// direction reloads its window start after its window end and then steps the
// other direction, which wraps the same way.
inline void stepAddressCounters(Registers &r) {
  auto stepX = [&r] {
    return detail::stepCounter<std::uint8_t>(r.xCounter, r.xStart, r.xEnd,
                                             r.dataEntryMode & entry::kXIncrements, kXAddressMask);
  };
  auto stepY = [&r] {
    return detail::stepCounter<std::uint16_t>(r.yCounter, r.yStart, r.yEnd,
                                              r.dataEntryMode & entry::kYIncrements, kYAddressMask);
  };
  if (r.dataEntryMode & entry::kYFirst) {
    if (stepY()) stepX();
  } else {
    if (stepX()) stepY();
  }
}

// Why the window and counters give an undocumented or undefined fill order in
// the current entry mode, if they do.
enum class AddressingFault {
  None,
  XWindowHighToLow,
  XWindowLowToHigh,
  YWindowHighToLow,
  YWindowLowToHigh,
  CounterOutsideWindow
};
AddressingFault addressingFault(const Registers &registers);

}  // namespace epdemu

#endif
