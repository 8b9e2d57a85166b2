/* The clock's pictures: hours and minutes in five partial windows, the date in
 * the numbers window beside them, and both in a frame for a full refresh, on
 * a panel of the driver's table whose glass holds the face. */
#pragma once

#include <stdint.h>

#include "epd_gui.h"
#include "epd_panel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Where the face lies on a panel's glass: the layout of clock_layout.h moved
 * left columns right and top rows down (a multiple of 8, so that the windows'
 * rows stay whole bytes), the face in the middle of the glass. */
typedef struct {
  const EPD_PanelRow *panel;
  uint16_t left;
  uint16_t top;
} ClockPlace;

/* The face in the middle of the panel's glass; 0 when the glass is too small
 * for it (the 1.54-inch panel's 200 columns) or the panel has no partial
 * refresh for the windows. */
int Clock_PlaceOn(const EPD_PanelRow *panel, ClockPlace *place);

/* The landscape rectangle of the five windows and the numbers window: one
 * partial window for an update that changes the date too. */
EPD_LandscapeRect Clock_Rect(const ClockPlace *place);

/* The five window pictures of HH:MM, left to right. */
void Clock_DigitPictures(const GuiTime *time, const uint8_t *pictures[]);

/* One partial refresh of the five windows, written into both memories. */
void Clock_ShowDigits(const ClockPlace *place, const GuiTime *time);

/* The base map with time's date and HH:MM into the current drawing target
 * (landscape, as Image_Init(frame, bytesPerLine * 8, visibleHeight, 90, ...)
 * sets it up for the place's panel). */
void Clock_DrawFace(const ClockPlace *place, const GuiTime *time);

#ifdef __cplusplus
}
#endif
