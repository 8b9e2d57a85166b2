// One-bit pictures of any size at a position of the frame, through its
// rotation and mirror: icons beside text. A picture is `height` rows from top
// to bottom of ceil(width / 8) bytes, the most significant bit leftmost, a
// clear bit black and a set bit white, as in the frame and the built-in
// pictures; the bits past `width` in a row's last byte are not read.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Every pixel of the picture with its top-left corner at (x, y); pixels
// outside the area are dropped as Gui_SetPixel drops them.
void Gui_Draw_Icon(uint16_t x, uint16_t y, const uint8_t *icon, uint16_t width, uint16_t height);

// Only the black pixels: where the picture is white the frame stays as it is.
void Gui_Draw_Icon_Ink(uint16_t x, uint16_t y, const uint8_t *icon, uint16_t width,
                       uint16_t height);

#ifdef __cplusplus
}
#endif
