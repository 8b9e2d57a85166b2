#include "rendered_screen.h"

#include "console_capture.h"
#include "demo.h"
#include "panel_emulator.h"

std::vector<std::uint8_t> renderedTestScreen() {
  epdemu::panel().powerOn(epdemu::Settings{});
  epd_test::consoleLinesOf([] {
    EPD_GPIO_Init();
    Demo_TestScreen();
  });
  return std::vector<std::uint8_t>(image, image + EPD_FRAME_BYTES);
}
