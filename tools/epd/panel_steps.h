// The driver's operations that each epd command sends, in the order a panel
// needs them, through the host's record of the panel (epd_record.h), which
// says what the glass and the memories hold from one command to the next and
// sends the general layer's sequences for the chosen panel's row (on the
// 2.13-inch panel the bytes of the fixed calls). Every step ends with the
// panel in deep sleep, whose mode 1 keeps both memories for the next command,
// and says what went wrong: the driver's kept fault, EPD_FAULT_NONE when
// nothing did. A step whose board could not be set up sends nothing more.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "epd_panel.h"
#include "epd_record.h"
#include "epd_report.h"

namespace tools::epd {

enum class Refresh { Full, Fast };

// The link set up, then the step; a board that failed to set up gets nothing.
EPD_Fault onPanel(const std::function<void()> &step);
struct RecordClose {
  void operator()(EPD_Record *record) const { EPD_Record_Close(record); }
};
using PanelRecord = std::unique_ptr<EPD_Record, RecordClose>;

// The record of the board's panel as the row; with forget, removed and not kept.
PanelRecord openRecord(const EPD_PanelRow &panel, bool forget);

// A full refresh writes the frame (EPD_Panel_FrameBytes) into both memories,
// the base that later partial updates are compared with; the fast one writes
// the shown memory.
EPD_Fault showFrame(EPD_Record &record, const std::vector<std::uint8_t> &frame, Refresh refresh);
// The whole frame over what the record says the glass shows: the changed
// region alone, or a full refresh (see epd_record.h).
EPD_Fault updateFrame(EPD_Record &record, const std::vector<std::uint8_t> &frame);
// rect of frame as one partial window, then into the second memory too.
EPD_Fault updateRect(EPD_Record &record, const std::vector<std::uint8_t> &frame,
                     EPD_LandscapeRect rect);
EPD_Fault clearGlass(EPD_Record &record);
EPD_Fault sleepPanel(EPD_Record &record);

}  // namespace tools::epd
