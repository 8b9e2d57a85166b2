// One GPIO chip of the kernel's GPIO character device, and the lines this
// process holds on it (one request per line, so each can change on its own).
#pragma once

#include <map>
#include <string>

#include "sys_failure.h"
#include "unique_fd.h"

namespace linux_board {

enum class LineDirection { kInput, kOutput };
enum class LineBias { kUnchanged, kDisabled, kPullDown, kPullUp };

struct LineSettings {
  LineDirection direction = LineDirection::kInput;
  LineBias bias = LineBias::kUnchanged;
  bool outputHigh = false;  // the level an output is driven to when configured
};

class GpioChip {
 public:
  // Fails with ENOTTY (or ENOSYS, see isUnknownRequest) when the path is not a GPIO chip. Lines are
  // requested in the consumer's name, which gpioinfo and other programs see as their holder.
  MaybeFailure open(const std::string &path, const std::string &consumer);
  bool isOpen() const { return chip_.valid(); }
  const std::string &label() const { return label_; }

  // Requests the line, or changes its settings when this process holds it
  // already. EBUSY means another driver or program holds it.
  MaybeFailure configure(unsigned offset, const LineSettings &settings);
  // Who holds the line, as the kernel names it; empty when unknown or free.
  std::string holderOf(unsigned offset) const;
  MaybeFailure write(unsigned offset, bool high);
  MaybeFailure read(unsigned offset, bool &high);
  // Sleeps until the input falls or the time-out passes, whichever is first.
  MaybeFailure awaitFallingEdge(unsigned offset, int timeoutMs);

 private:
  UniqueFd chip_;
  std::string label_;
  std::string consumer_;
  std::map<unsigned, UniqueFd> lines_;
};

}  // namespace linux_board
