/* epd_clock [--ticks N] [--start YYYY-MM-DDTHH:MM:SS] [--panel NAME]: a clock
 * of hours and minutes, from the local time now or the given time, updated N
 * times, once a minute, in partial windows inside the base map's rectangle, on
 * the 2.13-inch panel or another of the driver's table whose glass holds it. */
#include <stdio.h>
#include <string.h>

#include "clock.h"
#include "clock_time.h"
#include "epd_panel.h"

/* 86400 ticks are 60 days, or 5184000 seconds, which fits a 32-bit unsigned long. */
enum { DEFAULT_TICKS = 12, MAX_TICKS = 86400, SECONDS_PER_MINUTE = 60 };

static void printUsage(FILE *out) {
  fprintf(out,
          "usage: epd_clock [--ticks N] [--start YYYY-MM-DDTHH:MM:SS] [--panel NAME]\n"
          "  shows the start time, then N updates, one a minute; N from 0 to %d, default %d;\n"
          "  the start defaults to the local time now, its year from %d to %d;\n"
          "  NAME is the panel's row, %s by default (on the emulator, EPD_EMU_MODEL=NAME)\n",
          MAX_TICKS, DEFAULT_TICKS, CLOCK_FIRST_YEAR, CLOCK_LAST_YEAR, EPD_Panel_At(0)->name);
}

/* Returns the exit status, so that main() can report and leave in one statement. */
static int refuse(const char *reason, const char *argument) {
  fprintf(stderr, "epd_clock: %s: '%s'\n", reason, argument);
  printUsage(stderr);
  return 2;
}

/* Digits only: no sign, no spaces. */
static int parseTicks(const char *text, unsigned *ticks) {
  unsigned long value = 0;
  /* Without this, an empty argument would pass the loop and count as 0. */
  if (*text == '\0') return 0;
  for (const char *c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return 0;
    value = value * 10 + (unsigned long)(*c - '0');
    /* Tested after each digit, so that value cannot overflow however long the text is. */
    if (value > MAX_TICKS) return 0;
  }
  *ticks = (unsigned)value;
  return 1;
}

int main(int argc, char **argv) {
  unsigned ticks = DEFAULT_TICKS;
  GuiTime start = Clock_Now();
  const EPD_PanelRow *panel = EPD_Panel_At(0);
  for (int i = 1; i < argc; i += 2) {
    if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
      printUsage(stdout);
      return 0;
    }
    if (strcmp(argv[i], "--ticks") != 0 && strcmp(argv[i], "--start") != 0 &&
        strcmp(argv[i], "--panel") != 0) {
      return refuse("unknown argument", argv[i]);
    }
    if (i + 1 == argc) return refuse("missing its value", argv[i]);
    const char *value = argv[i + 1];
    if (strcmp(argv[i], "--ticks") == 0) {
      if (!parseTicks(value, &ticks)) return refuse("--ticks wants a whole number", value);
    } else if (strcmp(argv[i], "--panel") == 0) {
      panel = EPD_Panel_Find(value);
      if (panel == NULL) return refuse("--panel wants a panel of the driver's table", value);
    } else if (!Clock_Parse(value, &start)) {
      return refuse("--start wants a real time in years the date shows", value);
    }
  }
  if (Clock_Later(start, (unsigned long)ticks * SECONDS_PER_MINUTE).year > CLOCK_LAST_YEAR) {
    fprintf(stderr, "epd_clock: the run would pass the end of the year %d\n", CLOCK_LAST_YEAR);
    printUsage(stderr);
    return 2;
  }
  if (!Clock_RunOn(panel, start, ticks)) {
    return refuse("the face does not fit this panel's glass, or it has no partial refresh",
                  panel->name);
  }
  return 0;
}
