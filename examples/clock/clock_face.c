/*
 * Finds where the clock face lies on a panel, draws it whole into a frame, and sends its five
 * HH:MM windows alone for a partial refresh. Clock_PlaceOn must succeed first, because the other
 * public functions that take a ClockPlace add its left and top to the fixed layout unchecked.
 * Clock_DrawFace writes the base map, date and digits into the current drawing target and sends
 * nothing, while Clock_ShowDigits passes the digit pictures straight to the panel and leaves that
 * target alone. Both take their pictures from Clock_DigitPictures, so a full and a partial refresh
 * show the same digits.
 */
#include "clock_face.h"

#include <stdbool.h>
#include <stdio.h>
#include <string.h>

#include "clock_layout.h"
#include "fonts.h"
#include "pictures.h"

enum {
  PIXELS_PER_BYTE = 8,
  /* Year over month and day, each line centred in the numbers window. */
  DATE_LINE_GAP = 4,
  YEAR_DIGITS = 4,
  MONTH_DAY_CHARACTERS = 5,
  /* The base map, a 2.13-inch frame: the face is laid out on its glass. */
  BASE_MAP_LINES = 250,
  /* 16 bytes hold 128 pixels, six more than the 122 rows seen on the glass. */
  BASE_MAP_LINE_BYTES = 16,
  BASE_MAP_GLASS_ROWS = 122,
};

/* A window's rows are whole bytes of its memory lines. */
_Static_assert(CLOCK_DIGIT_TOP % PIXELS_PER_BYTE == 0 && CLOCK_DIGIT_HEIGHT % PIXELS_PER_BYTE == 0,
               "window rows must start and end on byte boundaries");
/* In numbers: the windows span columns 12 to 171 and the date 176 to 237, between the frame's
   lines at 9 and 239. The date's rows 40 to 79 lie within the digits' 32 to 95, which is why
   Clock_Rect can cover both with the digits' height. */
_Static_assert(CLOCK_FRAME_LEFT < CLOCK_WINDOW_LEFT(0) &&
                   CLOCK_WINDOW_LEFT(CLOCK_WINDOWS) <= CLOCK_NUMBERS_LEFT &&
                   CLOCK_NUMBERS_LEFT + CLOCK_NUMBERS_WIDTH < CLOCK_FRAME_RIGHT &&
                   CLOCK_FRAME_TOP < CLOCK_DIGIT_TOP &&
                   CLOCK_DIGIT_TOP + CLOCK_DIGIT_HEIGHT < CLOCK_FRAME_BOTTOM &&
                   CLOCK_DIGIT_TOP <= CLOCK_NUMBERS_TOP &&
                   CLOCK_NUMBERS_TOP + CLOCK_NUMBERS_HEIGHT <= CLOCK_DIGIT_TOP + CLOCK_DIGIT_HEIGHT,
               "the clock must sit inside the base map's rectangle, the date beside the digits");

int Clock_PlaceOn(const EPD_PanelRow *panel, ClockPlace *place) {
  if (panel->partialRefresh == EPD_REFRESH_NONE || panel->visibleHeight < BASE_MAP_LINES ||
      panel->visibleWidth < BASE_MAP_GLASS_ROWS || panel->bytesPerLine < BASE_MAP_LINE_BYTES) {
    return 0;
  }
  /* Rounding down to whole bytes can leave the face a little above the middle: 152 visible rows
     leave 15 spare above, and top becomes 8. */
  const unsigned spareRows = (unsigned)(panel->visibleWidth - BASE_MAP_GLASS_ROWS) / 2;
  place->panel = panel;
  place->left = (uint16_t)((panel->visibleHeight - BASE_MAP_LINES) / 2);
  place->top = (uint16_t)(spareRows / PIXELS_PER_BYTE * PIXELS_PER_BYTE);
  /* The 16 bytes of a base map line must still fit behind the shift, or drawBaseMap would run into
     the next memory line. place is already filled in when this returns 0. */
  return place->top / PIXELS_PER_BYTE + BASE_MAP_LINE_BYTES <= panel->bytesPerLine;
}

EPD_LandscapeRect Clock_Rect(const ClockPlace *place) {
  /* 226 columns by 64 rows, from the first digit's left edge to the end of the date. */
  const EPD_LandscapeRect rect = {
      (uint16_t)(place->left + CLOCK_FIRST_LEFT), (uint16_t)(place->top + CLOCK_DIGIT_TOP),
      CLOCK_NUMBERS_LEFT + CLOCK_NUMBERS_WIDTH - CLOCK_FIRST_LEFT, CLOCK_DIGIT_HEIGHT};
  return rect;
}

/* Num holds the digits in order, 256 bytes each, so 3 starts at byte 768; digit must be 0 to 9. */
static const uint8_t *digitPicture(unsigned digit) { return Num + digit * CLOCK_DIGIT_BYTES; }

/* Fills five entries with pointers into the constant picture tables, copying no pixels. 09:05
   gives 0, 9, the colon, 0, 5. */
void Clock_DigitPictures(const GuiTime *time, const uint8_t *pictures[]) {
  pictures[0] = digitPicture(time->hour / 10);
  pictures[1] = digitPicture(time->hour % 10);
  pictures[2] = gImage_numdot;
  pictures[3] = digitPicture(time->minute / 10);
  pictures[4] = digitPicture(time->minute % 10);
}

static EPD_LandscapeWindow digitWindow(const ClockPlace *place, unsigned i) {
  const EPD_LandscapeRect digit = {(uint16_t)(place->left + CLOCK_WINDOW_LEFT(i)),
                                   (uint16_t)(place->top + CLOCK_DIGIT_TOP), CLOCK_DIGIT_WIDTH,
                                   CLOCK_DIGIT_HEIGHT};
  return EPD_Panel_Landscape_Window(place->panel, digit);
}

/* The window's y for EPD_Panel_Part_myself, which opens it one line before its y. */
static unsigned windowLine(const ClockPlace *place, unsigned i) {
  return digitWindow(place, i).window.y + 1;
}

void Clock_ShowDigits(const ClockPlace *place, const GuiTime *time) {
  const uint8_t *p[CLOCK_WINDOWS];
  Clock_DigitPictures(time, p);
  /* The five windows share their top and height, so one x serves them all and just the line
     differs. */
  const unsigned x = digitWindow(place, 0).window.x;
  EPD_Panel_Part_myself_Both(place->panel, x, windowLine(place, 0), p[0], x, windowLine(place, 1),
                             p[1], x, windowLine(place, 2), p[2], x, windowLine(place, 3), p[3], x,
                             windowLine(place, 4), p[4], CLOCK_DIGIT_WIDTH, CLOCK_DIGIT_HEIGHT);
}

/* The text must not be wider than the window, as the unsigned difference would wrap. Four
   characters of 11 pixels in 62 columns start 9 columns in. */
static uint16_t centredIn(unsigned left, unsigned width, unsigned characters, const GuiFont *font) {
  return (uint16_t)(left + (width - characters * font->width) / 2);
}

/* On a cleared window with a transparent background, so that no glyph's cell
 * paints over its neighbour. */
static void drawDate(const ClockPlace *place, const GuiTime *time) {
  const GuiFont *font = &Font16;
  const unsigned left = place->left + CLOCK_NUMBERS_LEFT;
  const unsigned top = place->top + CLOCK_NUMBERS_TOP;
  Gui_ClearWindows((uint16_t)left, (uint16_t)top, (uint16_t)(left + CLOCK_NUMBERS_WIDTH),
                   (uint16_t)(top + CLOCK_NUMBERS_HEIGHT), EPD_WHITE);
  /* Centres both lines and their gap as one block: a font 16 high leaves 40 - 32 - 4 = 4 rows, so
     the year starts 2 rows down. */
  const uint16_t yearTop =
      (uint16_t)(top + (CLOCK_NUMBERS_HEIGHT - 2 * font->height - DATE_LINE_GAP) / 2);
  Gui_Draw_Num(centredIn(left, CLOCK_NUMBERS_WIDTH, YEAR_DIGITS, font), yearTop, time->year, font,
               EPD_TRANSPARENT, EPD_BLACK);
  /* Sized for two three-digit numbers and the terminator, more than a real month and day need. */
  char monthDay[sizeof "255-255"];
  snprintf(monthDay, sizeof monthDay, "%02u-%02u", (unsigned)time->month, (unsigned)time->day);
  Gui_Draw_Str(centredIn(left, CLOCK_NUMBERS_WIDTH, MONTH_DAY_CHARACTERS, font),
               (uint16_t)(yearTop + font->height + DATE_LINE_GAP), monthDay, font, EPD_TRANSPARENT,
               EPD_BLACK);
}

/* The base map's lines into the target's, from line place->left and byte
 * place->top / 8 on, over white: on the 2.13-inch panel the whole frame. */
static void drawBaseMap(const ClockPlace *place) {
  Gui_Clear(EPD_WHITE);
  const unsigned firstByte = place->top / PIXELS_PER_BYTE;
  for (unsigned line = 0; line < BASE_MAP_LINES; ++line) {
    /* Copies raw memory lines without going through Gui_SetPixel, so the target must have been set
       up for this place's panel, with lines as long as the panel's. */
    memcpy(Image.buffer + (size_t)(place->left + line) * Image.bytesPerRow + firstByte,
           gImage_basemap + (size_t)line * BASE_MAP_LINE_BYTES, BASE_MAP_LINE_BYTES);
  }
}

static bool pictureBitIsWhite(const uint8_t *picture, unsigned line, unsigned pixel) {
  const unsigned bytesPerLine = CLOCK_DIGIT_HEIGHT / PIXELS_PER_BYTE;
  /* A set bit is white. Pixel 10 is in the line's second byte under mask 0x20, and the conversion
     to bool turns a nonzero result into true. */
  return picture[line * bytesPerLine + pixel / PIXELS_PER_BYTE] &
         (0x80 >> (pixel % PIXELS_PER_BYTE));
}

void Clock_DrawFace(const ClockPlace *place, const GuiTime *time) {
  /* The base map comes first because drawing it clears the whole target, which would wipe out the
     date and digits. */
  drawBaseMap(place);
  drawDate(place, time);
  const uint8_t *p[CLOCK_WINDOWS];
  Clock_DigitPictures(time, p);
  for (unsigned i = 0; i < CLOCK_WINDOWS; ++i) {
    /* A window's line k is its rectangle's column width - 1 - k. */
    for (unsigned column = 0; column < CLOCK_DIGIT_WIDTH; ++column) {
      for (unsigned row = 0; row < CLOCK_DIGIT_HEIGHT; ++row) {
        const bool white = pictureBitIsWhite(p[i], CLOCK_DIGIT_WIDTH - 1 - column, row);
        Gui_SetPixel((uint16_t)(place->left + CLOCK_WINDOW_LEFT(i) + column),
                     (uint16_t)(place->top + CLOCK_DIGIT_TOP + row), white ? EPD_WHITE : EPD_BLACK);
      }
    }
  }
}
