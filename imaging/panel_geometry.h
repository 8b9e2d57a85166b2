// The panels a picture can be converted for: the driver's rows (epd_panel.h),
// found by name without linking a board, and the sizes of a row's frame in
// the landscape terms the conversion works in.
#pragma once

#include <string>
#include <vector>

#include "epd_panel.h"

namespace imaging {

// A frame lies landscape: its lines run across (x), a line's bits down (y).
struct FrameGeometry {
  int width = 0;        // the frame's lines
  int memoryRows = 0;   // the bits of a line: its bytes x 8
  int visibleRows = 0;  // of them on the glass, from the first

  bool hasHiddenRows() const { return memoryRows > visibleRows; }
};

FrameGeometry geometryOf(const EPD_PanelRow &panel);

// The table's first row, the one the fixed interface drives ("2.13").
const EPD_PanelRow &defaultPanel();
FrameGeometry defaultGeometry();

// The table's row of that name, or null.
const EPD_PanelRow *panelNamed(const std::string &name);
// The rows' names in the table's order.
std::vector<std::string> panelNames();

}  // namespace imaging
