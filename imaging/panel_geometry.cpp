/*
 * Derives landscape frame sizes from the driver's panel table and finds its rows by exact name,
 * handing out references and pointers into the table itself.
 */
#include "panel_geometry.h"

#include "bit_orders.h"
#include "driver/epd_panel_table.h"

namespace imaging {

FrameGeometry geometryOf(const EPD_PanelRow &panel) {
  // The axes swap: the panel's height becomes the frame's width; 16 bytes a line give 128 memory
  // rows.
  return {panel.visibleHeight, panel.bytesPerLine * kBitsPerByte, panel.visibleWidth};
}

const EPD_PanelRow &defaultPanel() { return driver::kPanelRows[0]; }

FrameGeometry defaultGeometry() { return geometryOf(defaultPanel()); }

const EPD_PanelRow *panelNamed(const std::string &name) {
  for (const EPD_PanelRow &row : driver::kPanelRows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

std::vector<std::string> panelNames() {
  std::vector<std::string> names;
  for (const EPD_PanelRow &row : driver::kPanelRows) names.emplace_back(row.name);
  return names;
}

}  // namespace imaging
