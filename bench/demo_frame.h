// The demo's frame buffer, drawn into as the demo draws: rotation 90, mirror 1.
#pragma once

#include <array>
#include <cstdint>

#include "2in13_epd.h"
#include "epd_gui.h"

namespace bench {

inline std::array<uint8_t, EPD_FRAME_BYTES> demoFrame;

// The frame white, and the drawing target.
inline void setUpAsTheDemo() {
  Image_Init(demoFrame.data(), EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
}

}  // namespace bench
