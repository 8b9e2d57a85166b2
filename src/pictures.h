// Generated from assets/*.png by epd-image: cmake --build build/default --target pictures
// The built-in pictures, in the memory order of their destinations.
// clang-format off
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Made by epd-image: epd-image to-source assets/gImage_num1.png --name gImage_num1 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num1[128];

// Made by epd-image: epd-image to-source assets/gImage_num2.png --name gImage_num2 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num2[128];

// Made by epd-image: epd-image to-source assets/gImage_num3.png --name gImage_num3 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num3[128];

// Made by epd-image: epd-image to-source assets/gImage_num4.png --name gImage_num4 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num4[128];

// Made by epd-image: epd-image to-source assets/gImage_num5.png --name gImage_num5 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num5[128];

// Made by epd-image: epd-image to-source assets/gImage_num6.png --name gImage_num6 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num6[128];

// Made by epd-image: epd-image to-source assets/gImage_num7.png --name gImage_num7 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num7[128];

// Made by epd-image: epd-image to-source assets/gImage_num8.png --name gImage_num8 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num8[128];

// Made by epd-image: epd-image to-source assets/gImage_num9.png --name gImage_num9 --window 32x32 --dither threshold --threshold 128 --header
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num9[128];

// Made by epd-image: epd-image to-source assets/Num.png --name Num --window 32x64 --strip --dither threshold --threshold 128 --header
// 10 windows of 32 x 64 side by side (320 x 64) landscape, for the window operations: 32 lines of 64 pixels a window, set bit white.
extern const uint8_t Num[2560];

// Made by epd-image: epd-image to-source assets/gImage_numdot.png --name gImage_numdot --window 32x64 --dither threshold --threshold 128 --header
// 32 x 64 landscape, for the window operations: 32 lines of 64 pixels a window, set bit white.
extern const uint8_t gImage_numdot[256];

// Made by epd-image: epd-image to-source assets/gImage_white.png --name gImage_white --window 32x64 --dither threshold --threshold 128 --header
// 32 x 64 landscape, for the window operations: 32 lines of 64 pixels a window, set bit white.
extern const uint8_t gImage_white[256];

// Made by epd-image: epd-image to-source assets/gImage_0.png --name gImage_0 --frame --dither threshold --threshold 128 --header
// 250 x 128 landscape, for the frame writes: 250 lines of 16 bytes, set bit white.
extern const uint8_t gImage_0[4000];

// Made by epd-image: epd-image to-source assets/gImage_1.png --name gImage_1 --frame --dither threshold --threshold 128 --header
// 250 x 128 landscape, for the frame writes: 250 lines of 16 bytes, set bit white.
extern const uint8_t gImage_1[4000];

// Made by epd-image: epd-image to-source assets/gImage_basemap.png --name gImage_basemap --frame --dither threshold --threshold 128 --header
// 250 x 128 landscape, for the frame writes: 250 lines of 16 bytes, set bit white.
extern const uint8_t gImage_basemap[4000];

#ifdef __cplusplus
}
#endif
