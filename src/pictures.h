// Generated from assets/*.png by epd-image: cmake --build build/default --target pictures
// The built-in pictures, in the memory order of their destinations.
// clang-format off
#ifndef EPD_PICTURES_H
#define EPD_PICTURES_H

// Made by epd-image: epd-image to-source assets/gImage_num1.png --name gImage_num1 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM1_H
#define GIMAGE_NUM1_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num1[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_num2.png --name gImage_num2 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM2_H
#define GIMAGE_NUM2_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num2[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_num3.png --name gImage_num3 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM3_H
#define GIMAGE_NUM3_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num3[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_num4.png --name gImage_num4 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM4_H
#define GIMAGE_NUM4_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num4[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_num5.png --name gImage_num5 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM5_H
#define GIMAGE_NUM5_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num5[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_num6.png --name gImage_num6 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM6_H
#define GIMAGE_NUM6_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num6[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_num7.png --name gImage_num7 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM7_H
#define GIMAGE_NUM7_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num7[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_num8.png --name gImage_num8 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM8_H
#define GIMAGE_NUM8_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num8[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_num9.png --name gImage_num9 --window 32x32 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUM9_H
#define GIMAGE_NUM9_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 32 landscape, for the window operations: 32 lines of 32 pixels a window, set bit white.
extern const uint8_t gImage_num9[128];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/Num.png --name Num --window 32x64 --strip --dither threshold --threshold 128 --header
#ifndef NUM_H
#define NUM_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 10 windows of 32 x 64 side by side (320 x 64) landscape, for the window operations: 32 lines of 64 pixels a window, set bit white.
extern const uint8_t Num[2560];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_numdot.png --name gImage_numdot --window 32x64 --dither threshold --threshold 128 --header
#ifndef GIMAGE_NUMDOT_H
#define GIMAGE_NUMDOT_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 64 landscape, for the window operations: 32 lines of 64 pixels a window, set bit white.
extern const uint8_t gImage_numdot[256];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_white.png --name gImage_white --window 32x64 --dither threshold --threshold 128 --header
#ifndef GIMAGE_WHITE_H
#define GIMAGE_WHITE_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 32 x 64 landscape, for the window operations: 32 lines of 64 pixels a window, set bit white.
extern const uint8_t gImage_white[256];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_0.png --name gImage_0 --frame --dither threshold --threshold 128 --header
#ifndef GIMAGE_0_H
#define GIMAGE_0_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 250 x 128 landscape, for the frame writes: 250 lines of 16 bytes, set bit white.
extern const uint8_t gImage_0[4000];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_1.png --name gImage_1 --frame --dither threshold --threshold 128 --header
#ifndef GIMAGE_1_H
#define GIMAGE_1_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 250 x 128 landscape, for the frame writes: 250 lines of 16 bytes, set bit white.
extern const uint8_t gImage_1[4000];
#ifdef __cplusplus
}
#endif
#endif

// Made by epd-image: epd-image to-source assets/gImage_basemap.png --name gImage_basemap --frame --dither threshold --threshold 128 --header
#ifndef GIMAGE_BASEMAP_H
#define GIMAGE_BASEMAP_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
// 250 x 128 landscape, for the frame writes: 250 lines of 16 bytes, set bit white.
extern const uint8_t gImage_basemap[4000];
#ifdef __cplusplus
}
#endif
#endif

#endif
