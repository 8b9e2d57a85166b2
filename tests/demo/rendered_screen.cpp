/*
 * Powers on the shared emulated panel afresh before each render, then copies the global image so
 * later drawing cannot change the result.
 */
#include "rendered_screen.h"

#include "console_capture.h"
#include "demo/demo.h"
#include "panel_emulator.h"

namespace tests {

std::vector<std::uint8_t> renderedTestScreen() {
  emulator::panel().powerOn(emulator::Settings{});
  consoleLinesOf([] {
    EPD_GPIO_Init();
    Demo_TestScreen();
  });
  return std::vector<std::uint8_t>(image, image + EPD_FRAME_BYTES);
}

}  // namespace tests
