/* The clock example's script, apart from its entry point so that tests and the
 * README's pictures can run it. */
#pragma once

#include "epd_gui.h"
#include "epd_panel.h"
#include "epd_panel_care.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Partial refreshes between two full ones: the library's advice
 * (epd_panel_care.h). Panel makers also advise no two full refreshes within
 * three minutes; one update a minute, every sixth a full refresh, keeps both. */
enum { CLOCK_PARTIALS_PER_FULL_REFRESH = EPD_PARTIALS_PER_FULL_REFRESH };

/* Milliseconds from one update to the next: the face shows hours and minutes. */
enum { CLOCK_UPDATE_MS = 60000 };

/* The face at start with a full refresh, then updates minutes, each at the
 * start of its minute, with deep sleep in between, on the 2.13-inch panel. */
void Clock_Run(GuiTime start, unsigned updates);

/* The same on a panel of the driver's table, the face in the middle of its
 * glass; 0, with nothing sent, when the glass is too small for the face (the
 * 1.54-inch panel's) or the panel has no partial refresh to tick with (the
 * 2.66-inch one's needs a waveform from the host). */
int Clock_RunOn(const EPD_PanelRow *panel, GuiTime start, unsigned updates);

#ifdef __cplusplus
}
#endif
