// Grey pictures to the grey mode's four levels (src/epd_grey.h): Floyd and
// Steinberg's error diffusion to four greys, and the two planes of a grey
// frame in the frames' memory order.
#pragma once

#include <cstdint>
#include <vector>

#include "frame_conversion.h"
#include "panel_geometry.h"
#include "png_file.h"

namespace imaging {

// The four greys, black first: the palette a picture is dithered to.
constexpr std::uint8_t kFourGreys[4] = {0, 85, 170, 255};

// Each pixel's index into kFourGreys, row by row: the same as Pillow's
// picture.convert("RGB").quantize(palette=the four greys,
// dither=FLOYDSTEINBERG), bit for bit.
std::vector<std::uint8_t> ditherToFourGreys(const support::GrayPicture &grey);

// Each pixel's index of the grey nearest it, without diffusion.
std::vector<std::uint8_t> nearestOfFourGreys(const support::GrayPicture &grey);

// A grey frame of the frame's size from indices of a landscape picture of
// its size (its lines wide, their bits tall): the high plane (memory 0x26),
// then the low (0x24), a set bit darker, as EPD_Grey_Display takes it.
std::vector<std::uint8_t> greyFramePlanes(const std::vector<std::uint8_t> &indices,
                                          const FrameGeometry &frame);

// The greys a grey frame stands for, landscape at the frame's size: for a
// preview, and to read a frame back.
support::GrayPicture greysOfPlanes(const std::vector<std::uint8_t> &planes,
                                   const FrameGeometry &frame);

// A picture to a grey frame as convertToFrame places it (fitted or checked,
// turned), dithered by Floyd-Steinberg or taken to the nearest grey (any
// other dither in how.quantise): the bytes are the two planes, placed the
// picture as placed.
ConvertedFrame convertToGreyFrame(const support::GrayPicture &picture, const FrameConversion &how);

}  // namespace imaging
