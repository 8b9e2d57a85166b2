/*
 * Runs a fixed demonstration on the panel: a white frame, a test screen, then white again. The
 * test screen is first drawn in memory, in the shared image buffer, and reaches the panel in one
 * transfer. Each of the three stages wakes the panel, shows its frame and puts it back into deep
 * sleep.
 */
#include "demo.h"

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
constexpr uint16_t kLandscape = 90;

constexpr uint16_t kWhite = 255;
constexpr uint16_t kBlack = 0;
// The same number as kWhite, but passed as the background of text.
constexpr uint16_t kLeaveBackground = 255;

constexpr uint32_t kCentred = 1;
constexpr uint32_t kSolid = 0;
constexpr uint32_t kOutline = 0;
constexpr uint32_t kFilled = 1;
constexpr uint32_t kThin = 1;

// Takes no buffer: it draws into whatever target is current, so Image_Init has to come first.
void drawTestScreen() {
  Gui_Draw_Point(3, 1, kBlack, 1, kCentred);
  Gui_Draw_Point(3, 15, kBlack, 2, kCentred);
  Gui_Draw_Point(5, 40, kBlack, 3, kCentred);
  Gui_Draw_Point(5, 55, kBlack, 4, kCentred);

  Gui_Draw_Line(5, 5, 30, 110, kBlack, kThin, kSolid);
  Gui_Draw_Line(5, 30, 45, 30, kBlack, kThin, kSolid);

  Gui_Draw_Rectangle(15, 5, 55, 45, kBlack, kOutline, kThin);
  Gui_Draw_Rectangle(75, 5, 110, 30, kBlack, kFilled, kThin);

  Gui_Draw_Circle(150, 25, 18, kBlack, kOutline, kThin);
  Gui_Draw_Circle(216, 25, 18, kBlack, kFilled, kThin);

  Gui_Draw_Str(20, 50, "abcdefg", &Font12, kLeaveBackground, kBlack);
  Gui_Draw_Str(100, 50, "ABCabc012345", &Font16, kLeaveBackground, kBlack);
  Gui_Draw_Str(40, 70, "2.13\" E-Paper", &Font20, kLeaveBackground, kBlack);
  Gui_Draw_Str(60, 95, "KORVALINE", &Font24, kLeaveBackground, kBlack);
}

}  // namespace

extern "C" {

void Demo_Run(void) {
  // puts adds the newline, so the line ends in CR LF.
  puts("2.13inch epaper demo\r");
  EPD_GPIO_Init();

  EPD_HW_Init();
  EPD_WhiteScreen_White();
  EPD_DeepSleep();
  delay(kPauseAfterWhiteMs);

  Demo_TestScreen();
  delay(kPauseAfterTestScreenMs);

  // The panel was left in deep sleep, so it has to be initialised again before it can take another
  // frame.
  EPD_HW_Init();
  EPD_WhiteScreen_White();
  EPD_DeepSleep();
  delay(kPauseAtEndMs);
}

void Demo_TestScreen(void) {
  Image_Init(image, kBufferWidth, kBufferHeight, kLandscape, kWhite);
  EPD_HW_Init_GUI();
  Gui_Clear(kWhite);
  drawTestScreen();
  // Until this call the drawing exists only in image, so it must come after the last drawing call.
  EPD_Display(image);
  EPD_DeepSleep();
}

}  // extern "C"
