// Floyd and Steinberg's kernel in sixteenths, the way Pillow runs it for
// convert("1") and for a convert to a palette: each pixel's error is handed on
// in whole sixteenths, what reaches a pixel is divided by 16 once, and the
// pixel plus its error is clamped to 0..255 (so a saturated area does not pile
// up error that bleeds into the next edge). Both dithers (to black and white,
// and to the grey mode's four greys) share it, so that they agree with Pillow
// bit for bit.
#pragma once

namespace imaging::floyd_steinberg {

constexpr int kSixteenths = 16;
constexpr int kRightShare = 7;
constexpr int kBelowLeftShare = 3;
constexpr int kBelowShare = 5;
constexpr int kBelowRightShare = 1;

}  // namespace imaging::floyd_steinberg
