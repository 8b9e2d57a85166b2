// The driver's operations that each epd command sends, in the order a panel
// needs them. Every step ends with the panel in deep sleep, whose mode 1 keeps
// both memories for the next command.
#ifndef EPD_SHELL_PANEL_STEPS_H
#define EPD_SHELL_PANEL_STEPS_H

#include <cstdint>
#include <vector>

#include "epd_part_window.h"

namespace epd_shell {

enum class Refresh { Full, Fast };

// A full refresh writes the frame into both memories, the base that later
// partial updates are compared with; the fast one writes the shown memory.
void showFrame(const std::vector<std::uint8_t> &frame, Refresh refresh);
// rect of frame as one partial window, then into the second memory too.
void updateRect(const std::vector<std::uint8_t> &frame, EPD_LandscapeRect rect);
void clearGlass();
void sleepPanel();

}  // namespace epd_shell

#endif
