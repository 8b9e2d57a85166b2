/* Wall-clock time in the drawing library's time record. */
#pragma once

#include "epd_gui.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Years the date shows in its four digits. */
enum { CLOCK_FIRST_YEAR = 1000, CLOCK_LAST_YEAR = 9999 };

/* The local time now. */
GuiTime Clock_Now(void);

/* YYYY-MM-DDTHH:MM:SS, digits only, into time; 0 for text that is not such a
 * time or whose year the date cannot show. */
int Clock_Parse(const char *text, GuiTime *time);

/* time + seconds, carried into minutes, hours and the date (calendar
 * arithmetic of its own, so that it holds beyond a 32-bit time_t). */
GuiTime Clock_Later(GuiTime time, unsigned long seconds);

#ifdef __cplusplus
}
#endif
