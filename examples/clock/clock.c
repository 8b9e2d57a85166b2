#include "clock.h"

#include "2in13_epd.h"
#include "clock_face.h"
#include "clock_layout.h"
#include "clock_time.h"
#include "epd_part_window.h"
#include "pictures.h"
#include "wiringPi.h"

enum { PARTIAL_UPDATES_PER_TICK = 2 };

static const EPD_LandscapeRect kNumbersWindow = {CLOCK_NUMBERS_LEFT, CLOCK_NUMBERS_TOP,
                                                 CLOCK_NUMBERS_WIDTH, CLOCK_NUMBERS_HEIGHT};

/* The base map with the numbers window as last drawn. */
static uint8_t numbers[EPD_FRAME_BYTES];
/* The numbers with the digits over them: what a full refresh shows. */
static uint8_t face[EPD_FRAME_BYTES];

static void showFast(const uint8_t *picture) {
  EPD_HW_Init_Fast();
  EPD_WhiteScreen_ALL_Fast(picture);
}

/* Both memories and the glass anew, as the partial updates left them. */
static void fullRefresh(const GuiTime *time) {
  Gui_SelectImage(face);
  Gui_DrawBitMap(numbers);
  Clock_PasteDigits(face, time);
  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(face);
}

static void waitUntil(unsigned int deadlineMs) {
  const int left = (int)(deadlineMs - millis());
  if (left > 0) delay((unsigned int)left);
}

void Clock_Run(GuiTime start, unsigned ticks) {
  EPD_GPIO_Init();
  showFast(gImage_0);
  showFast(gImage_1);
  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(gImage_basemap);

  Image_Init(numbers, EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, EPD_WHITE);
  Gui_DrawBitMap(gImage_basemap);
  const unsigned int startMs = millis();
  unsigned partialUpdates = 0;
  for (unsigned tick = 0; tick < ticks; ++tick) {
    waitUntil(startMs + tick * CLOCK_TICK_MS);
    const GuiTime now = Clock_Later(start, tick);
    Clock_ShowDigits(&now);
    Gui_SelectImage(numbers);
    Clock_DrawNumbers(&now);
    EPD_Dis_Part_Rect_Both(numbers, kNumbersWindow);
    partialUpdates += PARTIAL_UPDATES_PER_TICK;
    if (partialUpdates >= CLOCK_PARTIAL_UPDATES_PER_FULL_REFRESH || tick + 1 == ticks) {
      fullRefresh(&now);
      partialUpdates = 0;
    }
  }
  EPD_DeepSleep();
}
