// The memory columns a picture of the glass shows: the whole bytes that hold
// the visible columns, so that the hidden rest of those bytes shows as well,
// over the glass's lines.
#pragma once

#include "emulator_types.h"
#include "panel_rows.h"

namespace emulator {

struct PicturedColumns {
  int first = 0;  // the first column of a byte
  // The panel's bytes per line in columns (128 on the 2.13-inch panel), or a
  // byte more when the glass starts inside a byte (136).
  int count = 0;
  int lines = 0;  // the glass's
  int end() const { return first + count; }
};

// Of the default panel, for callers written for it alone.
constexpr PicturedColumns picturedColumns(int firstVisibleColumn,
                                          const PanelRow &panel = kDefaultPanel) {
  const int firstByte = firstVisibleColumn / kColumnsPerByte;
  const int lastByte = (firstVisibleColumn + panel.visibleSources - 1) / kColumnsPerByte;
  return {firstByte * kColumnsPerByte, (lastByte - firstByte + 1) * kColumnsPerByte, panel.gates};
}

constexpr PicturedColumns picturedColumns(const Glass &glass) {
  return picturedColumns(glass.firstVisibleColumn, *glass.panel);
}

}  // namespace emulator
