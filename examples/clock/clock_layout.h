/* Where the clock sits on the landscape glass (x 0..249, y 0..121 visible),
 * inside the base map's rounded rectangle from (9, 25) to (239, 104). */
#pragma once

enum {
  /* The base map's rectangle; the clock stays inside its one-pixel line. */
  CLOCK_FRAME_LEFT = 9,
  CLOCK_FRAME_TOP = 25,
  CLOCK_FRAME_RIGHT = 239,
  CLOCK_FRAME_BOTTOM = 104,
  /* A Num digit, the colon and the blank are 32 columns by 64 rows: 32 memory
   * lines of 64 pixels. */
  CLOCK_DIGIT_WIDTH = 32,
  CLOCK_DIGIT_HEIGHT = 64,
  CLOCK_DIGIT_BYTES = CLOCK_DIGIT_WIDTH * CLOCK_DIGIT_HEIGHT / 8,
  /* Window rows are whole bytes of a memory line, so the top is a multiple of
   * 8; 32 to 95 sits in the middle of the rectangle's rows 26 to 103. */
  CLOCK_DIGIT_TOP = 32,
  /* Hours, colon, minutes: five windows side by side from here, 160 wide. */
  CLOCK_FIRST_LEFT = 12,
  CLOCK_WINDOWS = 5,
  /* The date right of them, year over month and day. */
  CLOCK_NUMBERS_LEFT = 176,
  CLOCK_NUMBERS_TOP = 40,
  CLOCK_NUMBERS_WIDTH = 62,
  CLOCK_NUMBERS_HEIGHT = 40,
};

/* Landscape column of window i (0 to 4). */
#define CLOCK_WINDOW_LEFT(i) (CLOCK_FIRST_LEFT + (i)*CLOCK_DIGIT_WIDTH)
