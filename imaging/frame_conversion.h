// Any grey picture to the bytes of a panel's frame for the frame writes
// (EPD_WhiteScreen_ALL and EPD_Panel_Display, 4000 bytes on the 2.13-inch
// panel): fitted or checked for size, turned from portrait if need be, made
// black and white, in the frames' memory order. epd-image, epd, the Python
// module and other programs convert through this one function.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dither.h"
#include "panel_geometry.h"
#include "png_file.h"

namespace imaging {

enum class Orientation {
  // The glass as the frames hold it, its lines across: on the 2.13-inch panel
  // 250 wide, 122 rows on the glass; a picture of 250 x 128 also gives the 6
  // memory rows below them.
  Landscape,
  // The panel turned a quarter clockwise (drawing rotation 0): on the
  // 2.13-inch panel 122 wide (128 with the hidden columns at its left), 250
  // tall.
  Portrait,
};

// How a frame holds a picture of this size when nothing says, as epd and the
// Python module take one: portrait when its long side lies the other way than
// the landscape glass's (taller than wide on the 2.13-inch panel), landscape
// on a square glass.
Orientation orientationOfSize(int width, int height,
                              const FrameGeometry &frame = defaultGeometry());

struct FrameConversion {
  Quantise quantise;
  // Scale a picture of any size into the glass (250 x 122 on the 2.13-inch
  // panel, 122 x 250 in portrait), aspect kept, centred on white.
  bool fit = false;
  Orientation orientation = Orientation::Landscape;
  // Also hand back the grey picture as placed (epd-image's preview needs it;
  // a program that only sends the frame saves the copy).
  bool withPlacedPicture = true;
  // The panel's frame the picture is for.
  FrameGeometry frame = defaultGeometry();
};

enum class FrameStatus { Done, WrongSize };

struct ConvertedFrame {
  FrameStatus status = FrameStatus::Done;
  // Not Done: why, in words that follow the picture's name, such as "is 32 x
  // 32; a frame takes 250 x 122 (or 250 x 128 with the hidden rows)"; a
  // panel without hidden rows has one size.
  std::string problem;
  // WrongSize: the other orientation takes the picture as it is.
  bool fitsTurned = false;
  // Done: the frame's bytes, and (withPlacedPicture) the grey picture it was
  // made from, turned to landscape, fitted and of the frame's size (250 x
  // 128), white where the picture did not reach.
  std::vector<std::uint8_t> bytes;
  support::GrayPicture placed;
  // --fit shrank the picture and its thin dark lines faded to greys that
  // the conversion made white (diffusion keeps them as dots).
  bool thinLinesLost = false;
};

ConvertedFrame convertToFrame(const support::GrayPicture &picture, const FrameConversion &how);

// What convertToFrame checks and places, and no more: Done with the placed
// grey picture (whatever how.withPlacedPicture says) and no bytes, or its
// WrongSize and reason. For conversions that make bytes of their own.
ConvertedFrame placeOnFrame(const support::GrayPicture &picture, const FrameConversion &how);

// A white frame but for ink (a picture made black and white by itself) with
// its top-left corner at (x, y) of the landscape frame, where the caller has
// checked that it lies wholly: how epd and the Python module place a picture
// for a partial update.
std::vector<std::uint8_t> frameWithPicture(const Bits &ink, int x, int y,
                                           const FrameGeometry &frame);

}  // namespace imaging
