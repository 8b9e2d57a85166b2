#include "clock_face.h"

#include <string.h>

#include "2in13_epd.h"
#include "clock_layout.h"
#include "epd_part_window.h"
#include "fonts.h"
#include "pictures.h"

enum {
  PIXELS_PER_BYTE = 8,
  DATE_TOP = CLOCK_NUMBERS_TOP + 4,
  TIME_TOP = CLOCK_NUMBERS_TOP + 22,
  /* One narrow gap between year, month and day. */
  DATE_GAP = 3,
  /* Gui_draw_time's eight glyphs span seven cells of the font. */
  TIME_CELLS = 7,
};

/* A window's rows are whole bytes of its memory lines. */
_Static_assert(CLOCK_DIGIT_TOP % PIXELS_PER_BYTE == 0 && CLOCK_NUMBERS_TOP % PIXELS_PER_BYTE == 0 &&
                   CLOCK_NUMBERS_HEIGHT % PIXELS_PER_BYTE == 0,
               "window rows must start and end on byte boundaries");
_Static_assert(CLOCK_FRAME_LEFT < CLOCK_WINDOW_LEFT(0) &&
                   CLOCK_WINDOW_LEFT(CLOCK_WINDOWS) <= CLOCK_NUMBERS_LEFT &&
                   CLOCK_NUMBERS_LEFT + CLOCK_NUMBERS_WIDTH < CLOCK_FRAME_RIGHT &&
                   CLOCK_FRAME_TOP < CLOCK_DIGIT_TOP &&
                   CLOCK_DIGIT_TOP + CLOCK_DIGIT_HEIGHT < CLOCK_FRAME_BOTTOM,
               "the clock must sit inside the base map's rectangle");

static const uint8_t *digitPicture(unsigned digit) { return Num + digit * CLOCK_DIGIT_BYTES; }

void Clock_DigitPictures(const GuiTime *time, const uint8_t *pictures[]) {
  pictures[0] = digitPicture(time->minute / 10);
  pictures[1] = digitPicture(time->minute % 10);
  pictures[2] = gImage_numdot;
  pictures[3] = digitPicture(time->second / 10);
  pictures[4] = digitPicture(time->second % 10);
}

static EPD_LandscapeWindow digitWindow(unsigned i) {
  const EPD_LandscapeRect digit = {CLOCK_WINDOW_LEFT(i), CLOCK_DIGIT_TOP, CLOCK_DIGIT_WIDTH,
                                   CLOCK_DIGIT_HEIGHT};
  return EPD_Landscape_Window(digit);
}

/* The window's y for EPD_Dis_Part_myself, which opens it one line before its y. */
static unsigned windowLine(unsigned i) { return digitWindow(i).window.y + 1; }

void Clock_ShowDigits(const GuiTime *time) {
  const uint8_t *p[CLOCK_WINDOWS];
  Clock_DigitPictures(time, p);
  const unsigned x = CLOCK_DIGIT_TOP;
  EPD_Dis_Part_myself_Both(x, windowLine(0), p[0], x, windowLine(1), p[1], x, windowLine(2), p[2],
                           x, windowLine(3), p[3], x, windowLine(4), p[4], CLOCK_DIGIT_WIDTH,
                           CLOCK_DIGIT_HEIGHT);
}

/* Month and day with a leading zero, so that the date keeps its width. */
static void drawTwoDigits(uint16_t x, uint16_t y, unsigned value, const GuiFont *font) {
  if (value < 10) {
    Gui_Draw_Char(x, y, '0', font, EPD_TRANSPARENT, EPD_BLACK);
    x += font->width;
  }
  Gui_Draw_Num(x, y, (int32_t)value, font, EPD_TRANSPARENT, EPD_BLACK);
}

void Clock_DrawNumbers(const GuiTime *time) {
  const GuiFont *font = &Font12;
  Gui_ClearWindows(CLOCK_NUMBERS_LEFT, CLOCK_NUMBERS_TOP, CLOCK_NUMBERS_LEFT + CLOCK_NUMBERS_WIDTH,
                   CLOCK_NUMBERS_TOP + CLOCK_NUMBERS_HEIGHT, EPD_WHITE);
  const uint16_t yearLeft = CLOCK_NUMBERS_LEFT;
  const uint16_t monthLeft = yearLeft + 4 * font->width + DATE_GAP;
  const uint16_t dayLeft = monthLeft + 2 * font->width + DATE_GAP;
  Gui_Draw_Num(yearLeft, DATE_TOP, time->year, font, EPD_TRANSPARENT, EPD_BLACK);
  drawTwoDigits(monthLeft, DATE_TOP, time->month, font);
  drawTwoDigits(dayLeft, DATE_TOP, time->day, font);
  const uint16_t timeLeft =
      CLOCK_NUMBERS_LEFT + (CLOCK_NUMBERS_WIDTH - TIME_CELLS * font->width) / 2;
  Gui_draw_time(timeLeft, TIME_TOP, time, font, EPD_TRANSPARENT, EPD_BLACK);
}

void Clock_PasteDigits(uint8_t *frame, const GuiTime *time) {
  const uint8_t *p[CLOCK_WINDOWS];
  Clock_DigitPictures(time, p);
  const unsigned bytesPerLine = CLOCK_DIGIT_HEIGHT / PIXELS_PER_BYTE;
  for (unsigned i = 0; i < CLOCK_WINDOWS; ++i) {
    const unsigned firstRow = digitWindow(i).firstRow;
    for (unsigned k = 0; k < CLOCK_DIGIT_WIDTH; ++k) {
      const unsigned row = firstRow - k;
      memcpy(frame + row * EPD_WIDTH_BYTES + CLOCK_DIGIT_TOP / PIXELS_PER_BYTE,
             p[i] + k * bytesPerLine, bytesPerLine);
    }
  }
}
