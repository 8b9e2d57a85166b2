#include "clock.h"

#include "2in13_epd.h"
#include "clock_face.h"
#include "clock_time.h"
#include "epd_part_window.h"
#include "wiringPi.h"

enum { SECONDS_PER_MINUTE = 60, MS_PER_SECOND = 1000 };

/* The face as the glass shows it after the last update. */
static uint8_t face[EPD_FRAME_BYTES];

/* Both memories and the glass anew: the base for the partial refreshes that
 * follow, without their ghost. */
static void fullRefresh(void) {
  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(face);
}

static int sameDate(const GuiTime *a, const GuiTime *b) {
  return a->year == b->year && a->month == b->month && a->day == b->day;
}

/* A late update (after a slow refresh) starts at once rather than waiting. */
static void waitUntil(unsigned int deadlineMs) {
  const int left = (int)(deadlineMs - millis());
  if (left > 0) delay((unsigned int)left);
}

void Clock_Run(GuiTime start, unsigned updates) {
  const unsigned int startMs = millis();
  EPD_GPIO_Init();
  Image_Init(face, EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, EPD_WHITE);
  Clock_DrawFace(&start);
  fullRefresh();
  EPD_DeepSleep();

  /* Each update at the start of its minute, the first after what is left of
   * the start's; unsigned sums, so that they wrap with millis(). */
  const unsigned int firstMs = startMs + (SECONDS_PER_MINUTE - start.second) * MS_PER_SECOND;
  GuiTime minute = start;
  minute.second = 0;
  GuiTime shown = start;
  unsigned partials = 0;
  for (unsigned update = 1; update <= updates; ++update) {
    waitUntil(firstMs + (update - 1) * CLOCK_UPDATE_MS);
    const GuiTime now = Clock_Later(minute, (unsigned long)update * SECONDS_PER_MINUTE);
    Clock_DrawFace(&now);
    if (partials == CLOCK_PARTIALS_PER_FULL_REFRESH) {
      fullRefresh();
      partials = 0;
    } else {
      /* One partial refresh: the five windows, or with the date when it
       * changes, the rectangle around both. */
      if (sameDate(&now, &shown)) {
        Clock_ShowDigits(&now);
      } else {
        EPD_Dis_Part_Rect_Both(face, kClockRect);
      }
      ++partials;
    }
    EPD_DeepSleep();
    shown = now;
  }
}
