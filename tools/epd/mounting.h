// How the panel is mounted: turned 0, 90, 180 or 270 degrees clockwise from
// landscape, set once (EPD_ROTATE) or per command (--rotate). Pictures,
// positions and text are given as the viewer sees the glass and carried here
// to the landscape glass the frames hold. A quarter turn is the portrait that
// epd show --portrait draws upright.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "memory_order.h"
#include "panel_geometry.h"
#include "png_file.h"

namespace tools::epd {

// The environment variable that says how the panel is mounted.
constexpr char kRotateVariable[] = "EPD_ROTATE";

// option is --rotate's turn, or kRotationNotGiven. False with the reason when
// EPD_ROTATE names no turn (and no --rotate overrides it).
bool chooseRotation(int option, int &rotation, std::string &error);

// Portrait for a quarter turn either way.
bool turnedUpright(int rotation);

// The glass's visible size as the viewer sees it.
struct ViewedSize {
  int width;
  int height;
};
ViewedSize viewedGlass(const imaging::FrameGeometry &frame, int rotation);

// A picture at (x, y) of the glass as the viewer sees it, seen the same on a
// panel mounted half a turn less: an upside-down panel's picture turned half
// round as it is given, so that it is made black and white the same way
// whether it is shown whole or in part.
struct ViewedPicture {
  support::GrayPicture picture;
  int x = 0;
  int y = 0;
  int rotation = 0;  // 0 or 90
};
ViewedPicture withoutHalfTurn(const support::GrayPicture &picture, int x, int y, int rotation,
                              const imaging::FrameGeometry &frame);

// Black-and-white pixels at (x, y) of the viewed glass, as the landscape glass
// holds them, and where; the caller has checked that they lie on the glass.
// rotation is 0 or 90, as withoutHalfTurn leaves a picture.
struct BitsOnGlass {
  imaging::Bits bits;
  int x = 0;
  int y = 0;
};
BitsOnGlass onLandscapeGlass(const imaging::Bits &viewed, int x, int y, int rotation,
                             const imaging::FrameGeometry &frame);

}  // namespace tools::epd
