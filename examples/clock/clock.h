/* The clock example's script, apart from its entry point so that tests and the
 * README's pictures can run it. */
#ifndef EPD_CLOCK_H
#define EPD_CLOCK_H

#include "epd_gui.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Partial updates between two full refreshes. Partial waveforms drive only the
 * pixels that change and leave a faint ghost of old ink; panel makers advise a
 * full refresh every few updates, and ten (five ticks) keeps it faint. */
enum { CLOCK_PARTIAL_UPDATES_PER_FULL_REFRESH = 10 };

/* Milliseconds from one tick to the next. */
enum { CLOCK_TICK_MS = 1000 };

/* Two pictures with the fast refresh, the base map into both memories, then
 * ticks seconds of a clock from start, one a second, and deep sleep. */
void Clock_Run(GuiTime start, unsigned ticks);

#ifdef __cplusplus
}
#endif

#endif
