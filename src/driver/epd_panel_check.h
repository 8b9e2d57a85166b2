// Whether the driver can drive a panel row, the one statement of it for the
// table's rows at compile time and a caller's own rows at run time, and the
// frame a row has. Private to the driver's sources.
#pragma once

#include <stddef.h>

#include "driver/2in13_epd_commands.h"
#include "epd_panel.h"

namespace driver {

constexpr unsigned kPixelsPerByte = 8;
// The parameter counts of 0x21 and 0x1A the sequences know.
constexpr uint8_t kMostOptionBytes = 2;
constexpr uint8_t kMostTemperatureBytes = 2;

constexpr size_t frameBytes(const EPD_PanelRow &row) {
  return static_cast<size_t>(row.visibleHeight) * row.bytesPerLine;
}

// Why a row on that controller cannot be driven (the words complete
// "ERR:panel not driven, ..."), or nullptr.
constexpr const char *rowProblem(const EPD_PanelRow &row, const EPD_ControllerRow &controller) {
  if (row.visibleHeight == 0 || row.bytesPerLine == 0) return "no frame";
  if (row.visibleWidth > row.bytesPerLine * kPixelsPerByte || row.visibleHeight > row.gateLines) {
    return "the glass is larger than the frame";
  }
  if ((row.firstSourceByte + row.bytesPerLine) * kPixelsPerByte > controller.memorySources ||
      row.visibleHeight > controller.memoryGates) {
    return "the frame is larger than the controller's memory";
  }
  if (row.driverOutput.lastGateLow != lowByte(row.gateLines - 1) ||
      row.driverOutput.lastGateHigh != highByte(row.gateLines - 1)) {
    return "the 0x01 bytes do not give its gate lines";
  }
  if (controller.updateControl1Bytes == 0 || controller.updateControl1Bytes > kMostOptionBytes ||
      controller.temperatureBytes == 0 || controller.temperatureBytes > kMostTemperatureBytes) {
    return "the controller takes parameters the driver does not know";
  }
  // The windows are written right after the reset pulse, in the power-on entry mode.
  if (controller.powerOn.dataEntry != kEntryXIncYInc) {
    return "the controller's windows would not fill upwards after a reset";
  }
  return nullptr;
}

// The same for a row a caller passed, which may be no row at all.
inline const char *rowProblem(const EPD_PanelRow *row) {
  if (row == nullptr) return "no panel row";
  if (row->controller == nullptr) return "no controller row";
  return rowProblem(*row, *row->controller);
}

}  // namespace driver
