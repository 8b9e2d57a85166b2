#include "ram.h"

#include <algorithm>

#include "controller_commands.h"

namespace epdemu {

void ImageMemories::fill(std::uint8_t value) {
  for (auto &plane : planes_) plane.fill(value);
}

Frame ImageMemories::panelPart(Ram which) const {
  Frame frame;
  const auto &plane = planes_[index(which)];
  for (int line = 0; line < kPanelLines; ++line) {
    std::copy_n(plane.begin() + line * kRamLineBytes, kPanelLineBytes,
                frame.begin() + line * kPanelLineBytes);
  }
  return frame;
}

void ImageMemories::copyShownToPrevious() { planes_[1] = planes_[0]; }

namespace {

template <typename T>
bool inside(T value, T a, T b) {
  return value >= std::min(a, b) && value <= std::max(a, b);
}

}  // namespace

AddressingFault addressingFault(const Registers &r) {
  const bool xUp = r.dataEntryMode & entry::kXIncrements;
  const bool yUp = r.dataEntryMode & entry::kYIncrements;
  if (r.xStart != r.xEnd && xUp != (r.xStart < r.xEnd)) {
    return xUp ? AddressingFault::XWindowHighToLow : AddressingFault::XWindowLowToHigh;
  }
  if (r.yStart != r.yEnd && yUp != (r.yStart < r.yEnd)) {
    return yUp ? AddressingFault::YWindowHighToLow : AddressingFault::YWindowLowToHigh;
  }
  if (!inside(r.xCounter, r.xStart, r.xEnd) || !inside(r.yCounter, r.yStart, r.yEnd)) {
    return AddressingFault::CounterOutsideWindow;
  }
  return AddressingFault::None;
}

}  // namespace epdemu
