/* The clock's pictures: hours and minutes in five partial windows, the date in
 * the numbers window beside them, and both in a frame for a full refresh. */
#ifndef EPD_CLOCK_FACE_H
#define EPD_CLOCK_FACE_H

#include <stdint.h>

#include "epd_gui.h"
#include "epd_part_window.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The landscape rectangle of the five windows and the numbers window: one
 * partial window for an update that changes the date too. */
extern const EPD_LandscapeRect kClockRect;

/* The five window pictures of HH:MM, left to right. */
void Clock_DigitPictures(const GuiTime *time, const uint8_t *pictures[]);

/* One partial refresh of the five windows, written into both memories. */
void Clock_ShowDigits(const GuiTime *time);

/* The base map with time's date and HH:MM into the current drawing target
 * (landscape, as Image_Init(frame, 128, 250, 90, ...) sets it up). */
void Clock_DrawFace(const GuiTime *time);

#ifdef __cplusplus
}
#endif

#endif
