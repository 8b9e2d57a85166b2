#include "demo.h"

#include <stdio.h>

#include "wiringPi.h"

uint8_t image[EPD_FRAME_BYTES];

namespace {

constexpr unsigned int kPauseAfterWhiteMs = 3000;
constexpr unsigned int kPauseAfterTestScreenMs = 3000;
constexpr unsigned int kPauseAtEndMs = 2000;

}  // namespace

extern "C" {

void Demo_Run(void) {
  puts("2.13inch epaper demo\r");
  EPD_GPIO_Init();

  EPD_HW_Init();
  EPD_WhiteScreen_White();
  EPD_DeepSleep();
  delay(kPauseAfterWhiteMs);

  Demo_TestScreen();
  delay(kPauseAfterTestScreenMs);

  EPD_HW_Init();
  EPD_WhiteScreen_White();
  EPD_DeepSleep();
  delay(kPauseAtEndMs);
}

void Demo_TestScreen(void) {}

}  // extern "C"
