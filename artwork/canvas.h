// A landscape drawing surface (250 x 128) on the drawing library, with the few
// shapes the built-in pictures need beyond the library's own: thick curves,
// filled polygons, a rounded rectangle and enlarged text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "epd_gui.h"
#include "fonts.h"
#include "png_file.h"

namespace artwork {

constexpr std::uint16_t kInk = EPD_BLACK;

struct Point {
  double x;
  double y;
};

class Canvas {
 public:
  // A white frame. Each drawing call below makes it the drawing library's
  // target first; for the library's own calls, select() it.
  Canvas();
  void select();
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  // Straight segments through the points, pen `pen` as the library's line
  // width (a square of 2 pen - 1 pixels).
  void polyline(const std::vector<Point> &points, std::uint32_t pen);
  void fillPolygon(const std::vector<Point> &corners);
  // One-pixel outline with quarter-circle corners of `radius`.
  void roundedRectangle(int left, int top, int right, int bottom, int radius);
  // Each font pixel as a scale x scale square; bold widens every stroke by one
  // pixel to the right. The words must fit the frame's width at scale 1.
  void text(int x, int y, const std::string &words, const GuiFont &font, int scale, bool bold);

  // The landscape area from (0, 0), width x height (at most 250 x 128), black
  // and white.
  support::GrayPicture picture(int width, int height) const;

 private:
  std::array<std::uint8_t, EPD_FRAME_BYTES> frame_;
};

// Points of the ellipse in the box (left, top)-(right, bottom) from angle
// `from` to `to` in degrees, counter-clockwise (as on a clock face seen
// normally) when to > from.
std::vector<Point> arc(double left, double top, double right, double bottom, double from,
                       double to);

int textWidth(const std::string &words, const GuiFont &font, int scale);

}  // namespace artwork
