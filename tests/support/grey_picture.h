// The grey mode's test picture, landscape at a frame's size (250 x 128 on the
// 2.13-inch panel): four bands across, white, light grey, dark grey and black
// from the left, and a black L in the white band whose mirror images and
// turns all lie on white. What the glass shows of it is checked band by band
// and at the mark.
#pragma once

#include <cstdint>
#include <string>

#include "png_file.h"

namespace tests {

// The four levels' greys in the picture, white first.
constexpr std::uint8_t kBandGreys[4] = {255, 170, 85, 0};

support::GrayPicture greyTestPicture(int width = 250, int height = 128);

// Empty when `glass` (landscape, 0 black to 255 white, at least the visible
// rows of the picture) shows it: each band one grey, the four greys in
// order from white to black with a clear step between, the mark black where
// it was drawn and white where a mirror or turn would put it. Otherwise
// what is wrong, in words.
std::string greyPictureProblem(const support::GrayPicture &glass, int visibleRows);

}  // namespace tests
