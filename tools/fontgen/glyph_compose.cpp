#include "glyph_compose.h"

#include <algorithm>
#include <cstdlib>

#include "font_art.h"

namespace tools::fontgen {
namespace {

bool hasInk(const std::string &row) { return row.find(kInk) != std::string::npos; }

int firstInkRow(const Rows &rows) {
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (hasInk(rows[r])) return r;
  }
  return static_cast<int>(rows.size());
}

int lastInkRow(const Rows &rows) {
  for (int r = static_cast<int>(rows.size()) - 1; r >= 0; --r) {
    if (hasInk(rows[r])) return r;
  }
  return -1;
}

// Drops one row of ink that repeats the row below it, the one nearest the
// middle of the letter, and moves what was above it down: the letter keeps
// its baseline and loses a row of height. False when no row repeats.
bool shortened(Rows &rows) {
  const int top = firstInkRow(rows);
  const int bottom = lastInkRow(rows);
  const int middle = (top + bottom) / 2;
  int best = -1;
  for (int r = top; r < bottom; ++r) {
    if (rows[r] != rows[r + 1]) continue;
    if (best < 0 || std::abs(r - middle) < std::abs(best - middle)) best = r;
  }
  if (best < 0) return false;
  rows.erase(rows.begin() + best);
  rows.insert(rows.begin(), std::string(rows[0].size(), kPaper));
  return true;
}

}  // namespace

Rows turned(Rows rows) {
  std::reverse(rows.begin(), rows.end());
  return mirrored(rows);
}

Rows mirrored(Rows rows) {
  for (std::string &row : rows) std::reverse(row.begin(), row.end());
  return rows;
}

Rows withMark(Rows letter, const Mark &mark) {
  if (mark.gap >= 0) {
    const int lowestMarkRow = lastInkRow(mark.rows);
    while (firstInkRow(letter) < lowestMarkRow + 1 + mark.gap) {
      if (!shortened(letter)) return {};
    }
  }
  for (std::size_t r = 0; r < letter.size(); ++r) {
    for (std::size_t c = 0; c < letter[r].size(); ++c) {
      if (mark.rows[r][c] == kInk) letter[r][c] = kInk;
    }
  }
  return letter;
}

}  // namespace tools::fontgen
