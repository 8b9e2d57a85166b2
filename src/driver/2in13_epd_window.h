// The 2.13-inch panel's window check, for a caller that checks a window before
// it sends it (the Python binding). Private to the driver's sources.
#pragma once

#include <stdint.h>

#include "driver/epd_panel_window.h"

namespace driver {

// The window for x, y, lines and pixels, or why EPD_Dis_Part or
// EPD_Dis_Part_myself would not send it: a reason that completes
// "ERR:partial window not sent, ...", kept for the program's life.
struct WindowPlan {
  MemoryWindow window;
  const char *problem;  // nullptr when the window can be sent
};
WindowPlan planWindow(unsigned x, unsigned y, unsigned lines, unsigned pixels, const uint8_t *data,
                      WindowStart start);

}  // namespace driver
