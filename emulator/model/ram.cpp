/*
 * Keeps the controller's two image memories as flat byte arrays, one run of lineBytes_ bytes per
 * gate line, and fills, copies and cuts panel-sized parts out of them. The sizes come from the
 * controller row at construction; the row is held by pointer, so it must outlive the object. The
 * addressing check at the end touches no memory: it judges the registers alone.
 */
#include "ram.h"

#include <algorithm>

#include "controller_commands.h"
#include "panel_rows.h"

namespace emulator {

ImageMemories::ImageMemories() : ImageMemories(*kDefaultPanel.controller) {}

ImageMemories::ImageMemories(const ControllerRow &controller)
    : controller_(&controller),
      lineBytes_(static_cast<unsigned>(controller.lineBytes())),
      lines_(static_cast<unsigned>(controller.gates)) {
  for (PanelBytes &plane : planes_) plane.assign(std::size_t{lineBytes_} * lines_, 0);
}

void ImageMemories::fill(std::uint8_t value) {
  for (auto &plane : planes_) plane.fill(value);
}

// The two strides differ: a memory line is the controller's width, a frame line the panel's.
// Nothing is clipped, so firstSourceByte plus the panel's line must fit in lineBytes_, and its
// gates in lines_.
Frame ImageMemories::panelPart(Ram which, const PanelRow &panel) const {
  Frame frame(panel);
  const auto &plane = planes_[index(which)];
  const auto lineBytes = static_cast<std::size_t>(panel.bytesPerLine());
  for (std::size_t line = 0; line < static_cast<std::size_t>(panel.gates); ++line) {
    std::copy_n(plane.begin() + line * lineBytes_ + panel.firstSourceByte, lineBytes,
                frame.begin() + line * lineBytes);
  }
  return frame;
}

void ImageMemories::copyShownToPrevious() { planes_[1] = planes_[0]; }

void ImageMemories::fillNoise(std::uint32_t seed) {
  // An all-zero xorshift state stays zero for ever, so seed 0 runs as seed 1. The state carries on
  // into the second plane, which therefore doesn't repeat the first.
  std::uint32_t state = seed ? seed : 1;
  for (auto &plane : planes_) {
    for (std::uint8_t &byte : plane) {
      // xorshift32: cheap, and enough to look like an unwritten memory.
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      byte = static_cast<std::uint8_t>(state >> 24);
    }
  }
}

namespace {
// A step code: 8 doubling with each code, up to the whole extent.
unsigned stepSize(unsigned code, unsigned whole) {
  // Code 3 gives 8 << 3 = 64, unless the whole extent is smaller.
  const unsigned size = auto_fill::kSmallestStep << code;
  return size < whole ? size : whole;
}
}  // namespace

void ImageMemories::fillPattern(Ram which, std::uint8_t pattern) {
  const unsigned height =
      stepSize((pattern >> auto_fill::kHeightShift) & auto_fill::kCodeBits, lines_);
  const unsigned width = stepSize(pattern & auto_fill::kCodeBits, lineBytes_ * kColumnsPerByte);
  const bool firstSet = (pattern & auto_fill::kFirstStepWhite) != 0;
  auto &plane = planes_[index(which)];
  for (unsigned y = 0; y < lines_; ++y) {
    for (unsigned x = 0; x < lineBytes_; ++x) {
      // Steps are 8 sources wide or more, so a byte lies within one step.
      const bool set = firstSet != ((y / height + x * kColumnsPerByte / width) % 2 == 1);
      plane[y * lineBytes_ + x] = set ? 0xFF : 0x00;
    }
  }
}

namespace {

template <typename T>
bool inside(T value, T a, T b) {
  return value >= std::min(a, b) && value <= std::max(a, b);
}

}  // namespace

AddressingFault addressingFault(const Registers &r) {
  const bool xUp = r.dataEntryMode & entry::kXIncrements;
  const bool yUp = r.dataEntryMode & entry::kYIncrements;
  // A one-step window (start equal to end) suits either direction. X is judged before Y and the
  // counters last, so only the first fault found is reported.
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

}  // namespace emulator
