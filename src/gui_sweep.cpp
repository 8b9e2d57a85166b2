/*
 * Joins neighbouring pixel lines with the same cross range into one block and fills it when a line
 * does not continue it, so the last block stays pending until flush() runs.
 */
#include "gui_sweep.h"

namespace gui {

void LineBlocks::add(int32_t along, int32_t crossFirst, int32_t crossLast) {
  if (count_ > 0 && crossFirst == crossFirst_ && crossLast == crossLast_ &&
      (along == low_ - 1 || along == low_ + count_)) {
    low_ = std::min(low_, along);
    ++count_;
    return;
  }
  flush();
  low_ = along;
  count_ = 1;
  crossFirst_ = crossFirst;
  crossLast_ = crossLast;
}

void LineBlocks::flush() {
  if (count_ == 0) return;
  const Run along{static_cast<uint16_t>(low_), static_cast<uint64_t>(count_)};
  const Run across = centredDotsCover(crossFirst_, crossLast_, width_);
  if (alongX_) {
    fillRuns(along, across, color_);
  } else {
    fillRuns(across, along, color_);
  }
  count_ = 0;
}

}  // namespace gui
