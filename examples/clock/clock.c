#include "clock.h"

#include <stdlib.h>

#include "2in13_epd.h"
#include "clock_face.h"
#include "clock_time.h"
#include "epd_panel.h"
#include "wiringPi.h"

enum { SECONDS_PER_MINUTE = 60, MS_PER_SECOND = 1000, PIXELS_PER_BYTE = 8 };

/* Both memories and the glass anew: the base for the partial refreshes that
 * follow, without their ghost. face is the face as the glass shows it after
 * the last update. */
static void fullRefresh(const EPD_PanelRow *panel, const uint8_t *face) {
  EPD_Panel_Init(panel);
  EPD_Panel_Display_Both(panel, face);
}

static int sameDate(const GuiTime *a, const GuiTime *b) {
  return a->year == b->year && a->month == b->month && a->day == b->day;
}

/* A late update (after a slow refresh) starts at once rather than waiting. */
static void waitUntil(unsigned int deadlineMs) {
  const int left = (int)(deadlineMs - millis());
  if (left > 0) delay((unsigned int)left);
}

void Clock_Run(GuiTime start, unsigned updates) { Clock_RunOn(EPD_Panel_At(0), start, updates); }

int Clock_RunOn(const EPD_PanelRow *panel, GuiTime start, unsigned updates) {
  ClockPlace place;
  if (panel == NULL || !Clock_PlaceOn(panel, &place)) return 0;
  uint8_t *face = malloc(EPD_Panel_FrameBytes(panel));
  if (face == NULL) return 0;
  const unsigned int startMs = millis();
  EPD_GPIO_Init();
  Image_Init(face, (uint16_t)(panel->bytesPerLine * PIXELS_PER_BYTE), panel->visibleHeight,
             EPD_ROTATE_90, EPD_WHITE);
  Clock_DrawFace(&place, &start);
  fullRefresh(panel, face);
  EPD_Panel_DeepSleep(panel);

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
    Clock_DrawFace(&place, &now);
    if (partials == CLOCK_PARTIALS_PER_FULL_REFRESH) {
      fullRefresh(panel, face);
      partials = 0;
    } else {
      /* One partial refresh: the five windows, or with the date when it
       * changes, the rectangle around both. */
      if (sameDate(&now, &shown)) {
        Clock_ShowDigits(&place, &now);
      } else {
        EPD_Panel_Part_Rect_Both(panel, face, Clock_Rect(&place));
      }
      ++partials;
    }
    EPD_Panel_DeepSleep(panel);
    shown = now;
  }
  free(face);
  return 1;
}
