/* localtime_r. */
#define _POSIX_C_SOURCE 200809L
#include "clock_time.h"

#include <ctype.h>
#include <string.h>
#include <time.h>

enum {
  TM_FIRST_YEAR = 1900,
  SECONDS_PER_MINUTE = 60,
  SECONDS_PER_DAY = 86400,
  /* Days from 0000-03-01 to 1970-01-01, and the Gregorian calendar's cycle. */
  DAYS_TO_EPOCH = 719468,
  DAYS_PER_400_YEARS = 146097,
};

/* A 'd' stands for any digit, other characters for themselves. The offsets in Clock_Parse() follow
   this layout and must change with it. */
static const char kPattern[] = "dddd-dd-ddTdd:dd:dd";

/* struct tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1. */
static GuiTime fromTm(const struct tm *t) {
  GuiTime time = {(uint16_t)(t->tm_year + TM_FIRST_YEAR),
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

/* Days since 1970-01-01 of a date from year 0 on, counted from March so that
 * the leap day ends the year. */
static long daysFromCivil(unsigned year, unsigned month, unsigned day) {
  /* January and February belong to the year before: 2024-02-29 counts in 2023. */
  const unsigned y = year - (month <= 2);
  const unsigned era = y / 400;
  const unsigned yearOfEra = y - era * 400;
  /* March to July have 153 days, and the later months repeat that pattern, so this yields the days
     before a month: April, as 1, gives 31. */
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return (long)era * DAYS_PER_400_YEARS + (long)dayOfEra - DAYS_TO_EPOCH;
}

/* The inverse of daysFromCivil(). Sets only the date, leaving the time of day as it was. */
static void civilFromDays(long days, GuiTime *time) {
  const long z = days + DAYS_TO_EPOCH;
  const unsigned era = (unsigned)(z / DAYS_PER_400_YEARS);
  const unsigned dayOfEra = (unsigned)(z - (long)era * DAYS_PER_400_YEARS);
  /* Takes out the leap days before dividing by 365. The last day of a cycle, 146096, becomes
     145999 and so stays in year 399. */
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  /* Undoes the month formula above: day 30 is still March, day 31 is April. */
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  time->year = (uint16_t)(yearOfEra + era * 400 + (month <= 2));
  time->month = (uint8_t)month;
  time->day = (uint8_t)(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
}

GuiTime Clock_Later(GuiTime time, unsigned long seconds) {
  /* 23:59:00 plus 120 seconds makes 86460: one day to carry and 60 seconds left, so 00:01:00. */
  const unsigned long secondOfDay =
      ((unsigned long)time.hour * 60 + time.minute) * SECONDS_PER_MINUTE + time.second + seconds;
  GuiTime later = time;
  civilFromDays(
      daysFromCivil(time.year, time.month, time.day) + (long)(secondOfDay / SECONDS_PER_DAY),
      &later);
  const unsigned long second = secondOfDay % SECONDS_PER_DAY;
  later.hour = (uint8_t)(second / 3600);
  later.minute = (uint8_t)(second / SECONDS_PER_MINUTE % 60);
  later.second = (uint8_t)(second % SECONDS_PER_MINUTE);
  return later;
}

/* Expects digits only; Clock_Parse() checks them against the pattern first. */
static unsigned digitsAt(const char *text, unsigned at, unsigned count) {
  unsigned value = 0;
  for (unsigned i = at; i < at + count; ++i) value = value * 10 + (unsigned)(text[i] - '0');
  return value;
}

int Clock_Parse(const char *text, GuiTime *time) {
  /* Checked first, so that the fixed offsets below stay inside the text. */
  if (strlen(text) != sizeof kPattern - 1) return 0;
  for (unsigned i = 0; kPattern[i] != '\0'; ++i) {
    /* The cast matters: isdigit() is undefined for negative char values other than EOF. */
    const int fits = kPattern[i] == 'd' ? isdigit((unsigned char)text[i]) : text[i] == kPattern[i];
    if (!fits) return 0;
  }
  const unsigned year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2),
                 day = digitsAt(text, 8, 2), hour = digitsAt(text, 11, 2),
                 minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
  /* No upper limit for the day here; the round trip below catches it. */
  if (year < CLOCK_FIRST_YEAR || year > CLOCK_LAST_YEAR || month < 1 || month > 12 || day < 1 ||
      hour > 23 || minute > 59 || second > 59) {
    return 0;
  }
  /* A day such as February 30 comes back as another day. */
  GuiTime checked = {0};
  /* 2023-02-30 comes back as March 2 and is refused, with *time left untouched. */
  civilFromDays(daysFromCivil(year, month, day), &checked);
  if (checked.month != month || checked.day != day) return 0;
  const GuiTime parsed = {(uint16_t)year, (uint8_t)month,  (uint8_t)day,
                          (uint8_t)hour,  (uint8_t)minute, (uint8_t)second};
  *time = parsed;
  return 1;
}
