/* Wall-clock time in the drawing library's time record. */
#ifndef EPD_CLOCK_TIME_H
#define EPD_CLOCK_TIME_H

#include "epd_gui.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The local time now. */
GuiTime Clock_Now(void);

/* YYYY-MM-DDTHH:MM:SS into time; 0 for text that is not such a time. */
int Clock_Parse(const char *text, GuiTime *time);

/* time + seconds, carried into minutes, hours and the date. */
GuiTime Clock_Later(GuiTime time, unsigned seconds);

#ifdef __cplusplus
}
#endif

#endif
