// The demo program's script, apart from its entry point so that tests and
// benchmarks can run it.
#pragma once

#include <stdint.h>

#include "2in13_epd.h"

#ifdef __cplusplus
extern "C" {
#endif

// The frame buffer that the demonstration screen is drawn into.
extern uint8_t image[EPD_FRAME_BYTES];

// Banner, white frame, demonstration screen, white frame, each followed by
// deep sleep and a pause; returns at the end of the last pause.
void Demo_Run(void);

// Renders the demonstration screen into image, shows it and puts the panel to
// sleep.
void Demo_TestScreen(void);

// The demonstration screen's drawing calls, into the current drawing target
// (landscape, 250 x 128).
void Demo_DrawTestScreen(void);

#ifdef __cplusplus
}
#endif
