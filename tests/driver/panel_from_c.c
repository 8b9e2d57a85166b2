/*
 * Looks a panel row up by name, then sizes or initialises it.
 */
#include "panel_from_c.h"

#include "epd_panel.h"

size_t frameBytesFromC(const char *name) { return EPD_Panel_FrameBytes(EPD_Panel_Find(name)); }

void initialiseFromC(const char *name) { EPD_Panel_Init(EPD_Panel_Find(name)); }
