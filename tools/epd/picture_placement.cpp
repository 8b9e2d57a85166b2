/*
 * Builds the landscape frame, and the rectangle within it, for a picture or text placed where the
 * viewer asked. Text is drawn as a picture first and then takes the same path: checked against the
 * viewed glass, freed of any half turn, made black and white, and turned onto the landscape glass.
 */
#include "picture_placement.h"

#include "frame_conversion.h"
#include "mounting.h"
#include "panel_geometry.h"

namespace tools::epd {
namespace {

std::string reachesPast(ViewedSize glass, int width, int height, int x, int y) {
  return "is " + std::to_string(width) + " x " + std::to_string(height) + "; at " +
         std::to_string(x) + "," + std::to_string(y) + " it reaches past the glass's " +
         std::to_string(glass.width) + " x " + std::to_string(glass.height);
}

bool onGlass(ViewedSize glass, int width, int height, int x, int y) {
  // Only the right and bottom edges are checked, so x and y must be 0 or more. On a glass 296
  // wide, a width of 96 at x 200 just fits and 97 does not.
  return width <= glass.width - x && height <= glass.height - y;
}

}  // namespace

bool placePicture(const EPD_PanelRow &panel, const support::GrayPicture &picture, int x, int y,
                  int rotation, const imaging::Quantise &quantise, PlacedPicture &placed,
                  std::string &problem) {
  const imaging::FrameGeometry frame = imaging::geometryOf(panel);
  const ViewedSize glass = viewedGlass(frame, rotation);
  // Checked before any turning, so the message speaks in the viewer's numbers and onLandscapeGlass
  // gets only what fits.
  if (!onGlass(glass, picture.width, picture.height, x, y)) {
    problem = reachesPast(glass, picture.width, picture.height, x, y);
    return false;
  }
  const ViewedPicture viewed = withoutHalfTurn(picture, x, y, rotation, frame);
  const BitsOnGlass landscape = onLandscapeGlass(imaging::toBits(viewed.picture, quantise),
                                                 viewed.x, viewed.y, viewed.rotation, frame);
  placed.frame = imaging::frameWithPicture(landscape.bits, landscape.x, landscape.y, frame);
  // The rectangle is in landscape terms: a 40 x 20 picture at (0, 0), turned 90 on 122 rows, gives
  // x 0, y 82, width 20, height 40.
  placed.rect = {static_cast<std::uint16_t>(landscape.x), static_cast<std::uint16_t>(landscape.y),
                 static_cast<std::uint16_t>(landscape.bits.width),
                 static_cast<std::uint16_t>(landscape.bits.height)};
  return true;
}

bool placeText(const EPD_PanelRow &panel, const std::string &text, const TextLayout &layout, int x,
               int y, int rotation, PlacedPicture &placed, std::string &problem) {
  support::GrayPicture picture;
  if (!textPicture(text, layout, picture, problem)) return false;
  // Black and white already: the threshold keeps it as drawn.
  const imaging::Quantise asDrawn{imaging::Dither::Threshold};
  return placePicture(panel, picture, x, y, rotation, asDrawn, placed, problem);
}

}  // namespace tools::epd
