// The controller's two image memories (0x24 shown, 0x26 previous), each the
// controller's sources x gates pixels, of which the glass shows its panel's
// part, and the address counters that walk them.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "controller_commands.h"
#include "controller_rows.h"
#include "emulator_types.h"

namespace emulator {

class ImageMemories {
 public:
  ImageMemories();  // the default panel's controller's, all 0
  explicit ImageMemories(const ControllerRow &controller);

  const ControllerRow &controller() const { return *controller_; }
  unsigned lineBytes() const { return lineBytes_; }
  unsigned lines() const { return lines_; }

  void fill(std::uint8_t value);
  // False, and nothing stored, when (x, y) lies beyond the memory.
  bool store(Ram which, unsigned x, unsigned y, std::uint8_t value) {
    if (x >= lineBytes_ || y >= lines_) return false;
    planes_[index(which)][y * lineBytes_ + x] = value;
    return true;
  }
  std::uint8_t at(Ram which, unsigned x, unsigned y) const {
    return planes_[index(which)][y * lineBytes_ + x];
  }
  // The bytes that hold the panel's glass, of its lines.
  Frame panelPart(Ram which, const PanelRow &panel) const;
  void copyShownToPrevious();
  // The two memories exchange roles.
  void swap() { std::swap(planes_[0], planes_[1]); }
  // A pseudo-random speckle, the same for the same seed.
  void fillNoise(std::uint32_t seed);
  // 0x46/0x47: blocks of the step size, alternating from the first step's value.
  void fillPattern(Ram which, std::uint8_t pattern);

 private:
  static int index(Ram which) { return which == Ram::Shown ? 0 : 1; }
  const ControllerRow *controller_;
  unsigned lineBytes_;
  unsigned lines_;
  std::array<PanelBytes, 2> planes_;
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
// other direction, which wraps the same way. The counters are as wide as the
// controller's address registers.
inline void stepAddressCounters(Registers &r, const ControllerRow &controller) {
  auto stepX = [&] {
    return detail::stepCounter<std::uint8_t>(r.xCounter, r.xStart, r.xEnd,
                                             r.dataEntryMode & entry::kXIncrements,
                                             controller.xAddressMask);
  };
  auto stepY = [&] {
    return detail::stepCounter<std::uint16_t>(r.yCounter, r.yStart, r.yEnd,
                                              r.dataEntryMode & entry::kYIncrements,
                                              controller.yAddressMask);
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

}  // namespace emulator
