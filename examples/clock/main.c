/* epd_clock [--ticks N] [--start YYYY-MM-DDTHH:MM:SS]: a clock of N seconds,
 * from the local time now or the given time, in partial windows inside the
 * base map's rectangle. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "clock.h"
#include "clock_time.h"

enum { DEFAULT_TICKS = 12, MAX_TICKS = 86400 };

static int usage(void) {
  fprintf(stderr,
          "usage: epd_clock [--ticks N] [--start YYYY-MM-DDTHH:MM:SS]\n"
          "  N from 0 to %d, default %d; the start defaults to the local time now\n",
          MAX_TICKS, DEFAULT_TICKS);
  return 2;
}

static int parseTicks(const char *text, unsigned *ticks) {
  char *end;
  const long value = strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 0 || value > MAX_TICKS) return 0;
  *ticks = (unsigned)value;
  return 1;
}

int main(int argc, char **argv) {
  unsigned ticks = DEFAULT_TICKS;
  GuiTime start = Clock_Now();
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 == argc) return usage();
    const char *value = argv[i + 1];
    if (strcmp(argv[i], "--ticks") == 0) {
      if (!parseTicks(value, &ticks)) return usage();
    } else if (strcmp(argv[i], "--start") == 0) {
      if (!Clock_Parse(value, &start)) return usage();
    } else {
      return usage();
    }
  }
  Clock_Run(start, ticks);
  return 0;
}
