/*
 * Builds the clock's picture for two kinds of refresh. Clock_DrawFace() paints base map, date and
 * digits into the current drawing target, while Clock_ShowDigits() hands the five digit pictures
 * straight to the panel driver and touches neither the date nor the drawing target. Both get their
 * pictures from Clock_DigitPictures(), so the digits match in either path. A caller that keeps a
 * frame must therefore also draw the face when it only shows digits.
 */
#include "clock_face.h"

#include <stdbool.h>
#include <stdio.h>

#include "2in13_epd.h"
#include "clock_layout.h"
#include "fonts.h"
#include "pictures.h"

enum {
  PIXELS_PER_BYTE = 8,
  /* Year over month and day, each line centred in the numbers window. */
  DATE_LINE_GAP = 4,
  YEAR_DIGITS = 4,
  MONTH_DAY_CHARACTERS = 5,
};

/* A window's rows are whole bytes of its memory lines. */
_Static_assert(CLOCK_DIGIT_TOP % PIXELS_PER_BYTE == 0 && CLOCK_DIGIT_HEIGHT % PIXELS_PER_BYTE == 0,
               "window rows must start and end on byte boundaries");
/* With the present layout the windows end at column 172, before the date at 176, which ends at
   238, short of the frame line at 239. */
_Static_assert(CLOCK_FRAME_LEFT < CLOCK_WINDOW_LEFT(0) &&
                   CLOCK_WINDOW_LEFT(CLOCK_WINDOWS) <= CLOCK_NUMBERS_LEFT &&
                   CLOCK_NUMBERS_LEFT + CLOCK_NUMBERS_WIDTH < CLOCK_FRAME_RIGHT &&
                   CLOCK_FRAME_TOP < CLOCK_DIGIT_TOP &&
                   CLOCK_DIGIT_TOP + CLOCK_DIGIT_HEIGHT < CLOCK_FRAME_BOTTOM &&
                   CLOCK_DIGIT_TOP <= CLOCK_NUMBERS_TOP &&
                   CLOCK_NUMBERS_TOP + CLOCK_NUMBERS_HEIGHT <= CLOCK_DIGIT_TOP + CLOCK_DIGIT_HEIGHT,
               "the clock must sit inside the base map's rectangle, the date beside the digits");

/* Comes to 226 by 64 pixels from (12, 32), including the narrow gap between the last digit and the
   date. */
const EPD_LandscapeRect kClockRect = {CLOCK_FIRST_LEFT, CLOCK_DIGIT_TOP,
                                      CLOCK_NUMBERS_LEFT + CLOCK_NUMBERS_WIDTH - CLOCK_FIRST_LEFT,
                                      CLOCK_DIGIT_HEIGHT};

/* The digits lie in Num one after another, 256 bytes each, so 3 starts at byte 768. The digit must
   be 0 to 9. */
static const uint8_t *digitPicture(unsigned digit) { return Num + digit * CLOCK_DIGIT_BYTES; }

/* Needs room for CLOCK_WINDOWS pointers. They point into the picture arrays themselves, so nothing
   is copied or to be freed. 09:05 gives 0, 9, colon, 0, 5. */
void Clock_DigitPictures(const GuiTime *time, const uint8_t *pictures[]) {
  pictures[0] = digitPicture(time->hour / 10);
  pictures[1] = digitPicture(time->hour % 10);
  pictures[2] = gImage_numdot;
  pictures[3] = digitPicture(time->minute / 10);
  pictures[4] = digitPicture(time->minute % 10);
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
  /* The panel's x runs along a memory line, which is the landscape's vertical direction, so the
     top row is x and the column decides the line. */
  const unsigned x = CLOCK_DIGIT_TOP;
  EPD_Dis_Part_myself_Both(x, windowLine(0), p[0], x, windowLine(1), p[1], x, windowLine(2), p[2],
                           x, windowLine(3), p[3], x, windowLine(4), p[4], CLOCK_DIGIT_WIDTH,
                           CLOCK_DIGIT_HEIGHT);
}

/* The text must not be wider than the space, as the unsigned difference would wrap. Five
   characters of 11 pixels in 62 leave 7, so they start 3 pixels in. */
static uint16_t centredIn(unsigned left, unsigned width, unsigned characters, const GuiFont *font) {
  return (uint16_t)(left + (width - characters * font->width) / 2);
}

/* On a cleared window with a transparent background, so that no glyph's cell
 * paints over its neighbour. */
static void drawDate(const GuiTime *time) {
  const GuiFont *font = &Font16;
  Gui_ClearWindows(CLOCK_NUMBERS_LEFT, CLOCK_NUMBERS_TOP, CLOCK_NUMBERS_LEFT + CLOCK_NUMBERS_WIDTH,
                   CLOCK_NUMBERS_TOP + CLOCK_NUMBERS_HEIGHT, EPD_WHITE);
  /* Centres both lines and their gap as one block: a font 16 high leaves 4 of the 40 rows, so the
     year starts at row 42 and the month at 62. */
  const uint16_t yearTop =
      CLOCK_NUMBERS_TOP + (CLOCK_NUMBERS_HEIGHT - 2 * font->height - DATE_LINE_GAP) / 2;
  Gui_Draw_Num(centredIn(CLOCK_NUMBERS_LEFT, CLOCK_NUMBERS_WIDTH, YEAR_DIGITS, font), yearTop,
               time->year, font, EPD_TRANSPARENT, EPD_BLACK);
  /* Sized for the largest values two bytes can print, since %02u sets only a minimum width. */
  char monthDay[sizeof "255-255"];
  snprintf(monthDay, sizeof monthDay, "%02u-%02u", (unsigned)time->month, (unsigned)time->day);
  Gui_Draw_Str(centredIn(CLOCK_NUMBERS_LEFT, CLOCK_NUMBERS_WIDTH, MONTH_DAY_CHARACTERS, font),
               (uint16_t)(yearTop + font->height + DATE_LINE_GAP), monthDay, font, EPD_TRANSPARENT,
               EPD_BLACK);
}

static bool pictureBitIsWhite(const uint8_t *picture, unsigned line, unsigned pixel) {
  const unsigned bytesPerLine = CLOCK_DIGIT_HEIGHT / PIXELS_PER_BYTE;
  return picture[line * bytesPerLine + pixel / PIXELS_PER_BYTE] &
         (0x80 >> (pixel % PIXELS_PER_BYTE));
}

void Clock_DrawFace(const GuiTime *time) {
  /* Goes first because the date and digits are painted over it. */
  Gui_DrawBitMap(gImage_basemap);
  drawDate(time);
  const uint8_t *p[CLOCK_WINDOWS];
  Clock_DigitPictures(time, p);
  for (unsigned i = 0; i < CLOCK_WINDOWS; ++i) {
    /* A window's line k is its rectangle's column width - 1 - k. */
    for (unsigned column = 0; column < CLOCK_DIGIT_WIDTH; ++column) {
      for (unsigned row = 0; row < CLOCK_DIGIT_HEIGHT; ++row) {
        const bool white = pictureBitIsWhite(p[i], CLOCK_DIGIT_WIDTH - 1 - column, row);
        Gui_SetPixel((uint16_t)(CLOCK_WINDOW_LEFT(i) + column), (uint16_t)(CLOCK_DIGIT_TOP + row),
                     white ? EPD_WHITE : EPD_BLACK);
      }
    }
  }
}
