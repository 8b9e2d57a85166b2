// The driver's operations that each epd command sends, in the order a panel
// needs them, through the general layer for the chosen panel's row (on the
// 2.13-inch panel the bytes of the fixed calls). Every step ends with the
// panel in deep sleep, whose mode 1 keeps both memories for the next command,
// and says what went wrong: the driver's kept fault, EPD_FAULT_NONE when
// nothing did. A step whose board could not be set up sends nothing more.
#ifndef EPD_SHELL_PANEL_STEPS_H
#define EPD_SHELL_PANEL_STEPS_H

#include <cstdint>
#include <functional>
#include <vector>

#include "epd_panel.h"
#include "epd_report.h"

namespace epd_shell {

enum class Refresh { Full, Fast };

// The link set up, then the step; a board that failed to set up gets nothing.
EPD_Fault onPanel(const std::function<void()> &step);

// A full refresh writes the frame (EPD_Panel_FrameBytes) into both memories,
// the base that later partial updates are compared with; the fast one writes
// the shown memory.
EPD_Fault showFrame(const EPD_PanelRow &panel, const std::vector<std::uint8_t> &frame,
                    Refresh refresh);
// rect of frame as one partial window, then into the second memory too.
EPD_Fault updateRect(const EPD_PanelRow &panel, const std::vector<std::uint8_t> &frame,
                     EPD_LandscapeRect rect);
EPD_Fault clearGlass(const EPD_PanelRow &panel);
EPD_Fault sleepPanel(const EPD_PanelRow &panel);

}  // namespace epd_shell

#endif
