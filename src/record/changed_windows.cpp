#include "record/changed_windows.h"

#include <algorithm>
#include <limits>

namespace record {
namespace {

constexpr unsigned kBitsPerByte = 8;
// What a window costs beside its data: its window and counter commands, sent
// again into both memories after the refresh.
constexpr std::size_t kBytesPerWindow = 14;

// Lines first to last and bytes first to last of a frame.
struct Box {
  unsigned firstLine, lastLine, firstByte, lastByte;
  unsigned lines() const { return lastLine - firstLine + 1; }
  unsigned bytes() const { return lastByte - firstByte + 1; }
};

Box united(const Box &a, const Box &b) {
  return {std::min(a.firstLine, b.firstLine), std::max(a.lastLine, b.lastLine),
          std::min(a.firstByte, b.firstByte), std::max(a.lastByte, b.lastByte)};
}

// Windows of one size: the largest box's lines and bytes.
std::size_t costOf(const std::vector<Box> &boxes) {
  unsigned lines = 0, bytes = 0;
  for (const Box &box : boxes) {
    lines = std::max(lines, box.lines());
    bytes = std::max(bytes, box.bytes());
  }
  return boxes.size() * (static_cast<std::size_t>(lines) * bytes + kBytesPerWindow);
}

// Each run of changed lines, its bytes the span of theirs.
std::vector<Box> changedRuns(const EPD_PanelRow &row, const std::uint8_t *before,
                             const std::uint8_t *after) {
  std::vector<Box> runs;
  const unsigned lineBytes = row.bytesPerLine;
  for (unsigned line = 0; line < row.visibleHeight; ++line) {
    const std::uint8_t *was = before + static_cast<std::size_t>(line) * lineBytes;
    const std::uint8_t *is = after + static_cast<std::size_t>(line) * lineBytes;
    unsigned first = lineBytes;
    unsigned last = 0;
    for (unsigned byte = 0; byte < lineBytes; ++byte) {
      if (was[byte] != is[byte]) {
        first = std::min(first, byte);
        last = byte;
      }
    }
    if (first == lineBytes) continue;
    const Box box{line, line, first, last};
    if (!runs.empty() && runs.back().lastLine + 1 == line) {
      runs.back() = united(runs.back(), box);
    } else {
      runs.push_back(box);
    }
  }
  return runs;
}

// The one window of that size over the box, moved back inside the frame.
EPD_LandscapeRect placed(const EPD_PanelRow &row, const Box &box, unsigned lines, unsigned bytes) {
  const unsigned firstLine =
      std::min(box.firstLine, static_cast<unsigned>(row.visibleHeight) - lines);
  const unsigned firstByte =
      std::min(box.firstByte, static_cast<unsigned>(row.bytesPerLine) - bytes);
  return {static_cast<std::uint16_t>(firstLine),
          static_cast<std::uint16_t>(firstByte * kBitsPerByte), static_cast<std::uint16_t>(lines),
          static_cast<std::uint16_t>(bytes * kBitsPerByte)};
}

}  // namespace

std::vector<EPD_LandscapeRect> changedWindows(const EPD_PanelRow &row, const std::uint8_t *before,
                                              const std::uint8_t *after) {
  std::vector<Box> boxes = changedRuns(row, before, after);
  if (boxes.empty()) return {};
  // Neighbours merged, the pair that costs least first, down to one box; the
  // cheapest choice of at most five is sent.
  std::vector<Box> best;
  std::size_t bestCost = std::numeric_limits<std::size_t>::max();
  while (true) {
    if (boxes.size() <= kMostChangedWindows && costOf(boxes) <= bestCost) {
      best = boxes;
      bestCost = costOf(boxes);
    }
    if (boxes.size() == 1) break;
    // The largest lines and bytes before and after each box, so that each
    // pair's merged cost is found without going through the others again.
    const std::size_t n = boxes.size();
    std::vector<unsigned> linesBefore(n + 1, 0), bytesBefore(n + 1, 0);
    std::vector<unsigned> linesAfter(n + 1, 0), bytesAfter(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
      linesBefore[i + 1] = std::max(linesBefore[i], boxes[i].lines());
      bytesBefore[i + 1] = std::max(bytesBefore[i], boxes[i].bytes());
      linesAfter[n - 1 - i] = std::max(linesAfter[n - i], boxes[n - 1 - i].lines());
      bytesAfter[n - 1 - i] = std::max(bytesAfter[n - i], boxes[n - 1 - i].bytes());
    }
    std::size_t cheapest = 0;
    std::size_t cheapestCost = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Box merged = united(boxes[i], boxes[i + 1]);
      const unsigned lines = std::max({linesBefore[i], linesAfter[i + 2], merged.lines()});
      const unsigned bytes = std::max({bytesBefore[i], bytesAfter[i + 2], merged.bytes()});
      const std::size_t cost =
          (n - 1) * (static_cast<std::size_t>(lines) * bytes + kBytesPerWindow);
      if (cost < cheapestCost) {
        cheapestCost = cost;
        cheapest = i;
      }
    }
    boxes[cheapest] = united(boxes[cheapest], boxes[cheapest + 1]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(cheapest) + 1);
  }
  unsigned lines = 0, bytes = 0;
  for (const Box &box : best) {
    lines = std::max(lines, box.lines());
    bytes = std::max(bytes, box.bytes());
  }
  std::vector<EPD_LandscapeRect> windows;
  for (const Box &box : best) windows.push_back(placed(row, box, lines, bytes));
  return windows;
}

std::size_t windowBytes(const std::vector<EPD_LandscapeRect> &windows) {
  std::size_t bytes = 0;
  for (const EPD_LandscapeRect &w : windows) {
    bytes += static_cast<std::size_t>(w.width) * (w.height / kBitsPerByte);
  }
  return bytes;
}

}  // namespace record
