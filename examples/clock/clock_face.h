/* The clock's pictures: minutes and seconds in five partial windows, the date
 * and the whole time in a numbers window, and both in a frame for a full
 * refresh. */
#ifndef EPD_CLOCK_FACE_H
#define EPD_CLOCK_FACE_H

#include <stdint.h>

#include "epd_gui.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The five window pictures of MM:SS, left to right. */
void Clock_DigitPictures(const GuiTime *time, const uint8_t *pictures[]);

/* One partial refresh of the five windows, written into both memories. */
void Clock_ShowDigits(const GuiTime *time);

/* The date and HH:MM:SS into the numbers window of the current drawing target
 * (landscape, as Image_Init(frame, 128, 250, 90, ...) sets it up). */
void Clock_DrawNumbers(const GuiTime *time);

/* The five window pictures copied into frame where the windows show them. */
void Clock_PasteDigits(uint8_t *frame, const GuiTime *time);

#ifdef __cplusplus
}
#endif

#endif
