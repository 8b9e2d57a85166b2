/*
 * Plays a fixed sequence of frames on the panel and offers its middle part, the test screen, on
 * its own. The drawing calls are separate from the code that drives the panel, so they can also be
 * run against another drawing target. Control goes from Demo_Run through Demo_TestScreen to
 * Demo_DrawTestScreen, and the image buffer carries the result to the display call.
 */
#include "demo/demo.h"

#include <stdio.h>

#include "epd_gui.h"
#include "fonts.h"
#include "wiringPi.h"

uint8_t image[EPD_FRAME_BYTES];

namespace {

constexpr unsigned int kPauseAfterWhiteMs = 3000;
constexpr unsigned int kPauseAfterTestScreenMs = 3000;
constexpr unsigned int kPauseAtEndMs = 2000;

// The frame buffer is the panel's memory turned a quarter: 128 pixels by 250
// rows, drawn in landscape (x 0 to 249, y 0 to 127).
constexpr uint16_t kBufferWidth = 128;
constexpr uint16_t kBufferHeight = 250;

constexpr uint32_t kThin = 1;

}  // namespace

extern "C" {

// Neither clears nor selects a target: the caller does both beforehand, or earlier pixels stay
// around the shapes.
void Demo_DrawTestScreen(void) {
  Gui_Draw_Point(3, 1, EPD_BLACK, 1, EPD_DOT_CENTRED);
  Gui_Draw_Point(3, 15, EPD_BLACK, 2, EPD_DOT_CENTRED);
  Gui_Draw_Point(5, 40, EPD_BLACK, 3, EPD_DOT_CENTRED);
  Gui_Draw_Point(5, 55, EPD_BLACK, 4, EPD_DOT_CENTRED);

  Gui_Draw_Line(5, 5, 30, 110, EPD_BLACK, kThin, EPD_LINE_SOLID);
  Gui_Draw_Line(5, 30, 45, 30, EPD_BLACK, kThin, EPD_LINE_SOLID);

  Gui_Draw_Rectangle(15, 5, 55, 45, EPD_BLACK, EPD_OUTLINE, kThin);
  Gui_Draw_Rectangle(75, 5, 110, 30, EPD_BLACK, EPD_FILLED, kThin);

  Gui_Draw_Circle(150, 25, 18, EPD_BLACK, EPD_OUTLINE, kThin);
  Gui_Draw_Circle(216, 25, 18, EPD_BLACK, EPD_FILLED, kThin);

  Gui_Draw_Str(20, 50, "abcdefg", &Font12, EPD_TRANSPARENT, EPD_BLACK);
  Gui_Draw_Str(100, 50, "ABCabc012345", &Font16, EPD_TRANSPARENT, EPD_BLACK);
  Gui_Draw_Str(40, 70, "2.13\" E-Paper", &Font20, EPD_TRANSPARENT, EPD_BLACK);
  Gui_Draw_Str(60, 95, "KORVALINE", &Font24, EPD_TRANSPARENT, EPD_BLACK);
}

void Demo_Run(void) {
  puts("2.13inch epaper demo\r");
  // Done once for all three stages; Demo_TestScreen does not repeat it, so a caller using that
  // alone has to see to it.
  EPD_GPIO_Init();

  EPD_HW_Init();
  EPD_WhiteScreen_White();
  EPD_DeepSleep();
  // The panel sleeps through the pause, as e-paper keeps its picture without being driven.
  delay(kPauseAfterWhiteMs);

  Demo_TestScreen();
  delay(kPauseAfterTestScreenMs);

  EPD_HW_Init();
  EPD_WhiteScreen_White();
  EPD_DeepSleep();
  delay(kPauseAtEndMs);
}

void Demo_TestScreen(void) {
  // Makes image the drawing target, which the clear and the drawing calls below rely on.
  Image_Init(image, kBufferWidth, kBufferHeight, EPD_ROTATE_90, EPD_WHITE);
  EPD_HW_Init_GUI();
  Gui_Clear(EPD_WHITE);
  Demo_DrawTestScreen();
  EPD_Display(image);
  EPD_DeepSleep();
}

}  // extern "C"
