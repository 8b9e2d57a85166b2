/* timegm and gmtime_r. */
#define _DEFAULT_SOURCE
#include "clock_time.h"

#include <stdio.h>
#include <time.h>

enum { FIRST_YEAR = 1900 };

static GuiTime fromTm(const struct tm *t) {
  GuiTime time = {(uint16_t)(t->tm_year + FIRST_YEAR),
                  (uint8_t)(t->tm_mon + 1),
                  (uint8_t)t->tm_mday,
                  (uint8_t)t->tm_hour,
                  (uint8_t)t->tm_min,
                  (uint8_t)t->tm_sec};
  return time;
}

GuiTime Clock_Now(void) {
  const time_t now = time(NULL);
  struct tm local;
  localtime_r(&now, &local);
  return fromTm(&local);
}

GuiTime Clock_Later(GuiTime time, unsigned seconds) {
  /* The fields as universal time: plain calendar arithmetic, no daylight saving
   * jumps in the middle of a run. */
  struct tm t = {0};
  t.tm_year = time.year - FIRST_YEAR;
  t.tm_mon = time.month - 1;
  t.tm_mday = time.day;
  t.tm_hour = time.hour;
  t.tm_min = time.minute;
  t.tm_sec = time.second;
  const time_t later = timegm(&t) + (time_t)seconds;
  struct tm result;
  gmtime_r(&later, &result);
  return fromTm(&result);
}

int Clock_Parse(const char *text, GuiTime *time) {
  unsigned year, month, day, hour, minute, second;
  int used = 0;
  if (sscanf(text, "%4u-%2u-%2uT%2u:%2u:%2u%n", &year, &month, &day, &hour, &minute, &second,
             &used) != 6 ||
      text[used] != '\0') {
    return 0;
  }
  const GuiTime parsed = {(uint16_t)year, (uint8_t)month,  (uint8_t)day,
                          (uint8_t)hour,  (uint8_t)minute, (uint8_t)second};
  /* A date such as February 30 comes back as another day. Field by field: the
   * record's padding byte holds whatever was there. */
  const GuiTime checked = Clock_Later(parsed, 0);
  if (checked.year != parsed.year || checked.month != parsed.month || checked.day != parsed.day ||
      checked.hour != parsed.hour || checked.minute != parsed.minute ||
      checked.second != parsed.second) {
    return 0;
  }
  *time = parsed;
  return 1;
}
