/*
 * Draws lines, filled polygons, rounded outlines and scaled text into the frame buffer each Canvas
 * owns. The drawing library works on one selected image at a time, so the drawing methods call
 * select() before their library calls. arc() supplies points for polyline() and fillPolygon(), and
 * picture() converts the frame to landscape and cuts out its top-left part, which text() also uses
 * to read words back from a temporary Canvas.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "epd_gui.h"
#include "memory_order.h"

namespace artwork {
namespace {

constexpr std::uint16_t kPaper = EPD_WHITE;
constexpr std::uint32_t kHairline = 1;
// One step per 2 degrees. star() in pictures_art.cpp indexes a full turn by fifths, 36 steps or 72
// degrees each, so keep this a multiple of five.
constexpr int kArcStepsPerTurn = 180;
constexpr double kDegreesPerTurn = 360.0;
constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest pixel, 7.5 giving 8; a negative result wraps, -1 becoming 65535.
std::uint16_t pixel(double coordinate) {
  return static_cast<std::uint16_t>(std::lround(coordinate));
}

}  // namespace

Canvas::Canvas() {
  Image_Init(frame_.data(), EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, kPaper);
  Gui_Clear(kPaper);
}

void Canvas::select() { Gui_SelectImage(frame_.data()); }

void Canvas::polyline(const std::vector<Point> &points, std::uint32_t pen) {
  select();
  for (std::size_t i = 1; i < points.size(); ++i) {
    Gui_Draw_Line(pixel(points[i - 1].x), pixel(points[i - 1].y), pixel(points[i].x),
                  pixel(points[i].y), kInk, pen, EPD_LINE_SOLID);
  }
}

// Scan lines through the pixel centres; each run between a pair of edge
// crossings is one line of the library.
void Canvas::fillPolygon(const std::vector<Point> &corners) {
  select();
  // The first corner is read unconditionally, so the list must not be empty.
  double top = corners[0].y;
  double bottom = corners[0].y;
  for (const Point &p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = static_cast<int>(std::ceil(top)); y <= static_cast<int>(bottom); ++y) {
    std::vector<double> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point &a = corners[i];
      const Point &b = corners[(i + 1) % corners.size()];
      // An edge counts when just one end is at or above row y, so a corner on the row is not
      // counted twice where the outline passes through it, and horizontal edges never reach the
      // division. From (2, 0) to (6, 8), row 4 gives 2 + 4 * 4 / 8 = 4.
      if ((a.y <= y) != (b.y <= y))
        crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    // Edges are visited in corner order, not left to right; only sorted crossings pair up around
    // the inside.
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      Gui_Draw_Line(pixel(crossings[i]), static_cast<std::uint16_t>(y), pixel(crossings[i + 1]),
                    static_cast<std::uint16_t>(y), kInk, kHairline, EPD_LINE_SOLID);
    }
  }
}

// The library's circles at the four corner centres, their inner three quarters
// cleared again, and the straight edges between them. The library's lines and
// circles put a one-pixel dot one pixel up and left of its centre, so their
// coordinates are given one more.
void Canvas::roundedRectangle(int left, int top, int right, int bottom, int radius) {
  select();
  const auto at = [](int v) { return static_cast<std::uint16_t>(v + 1); };
  const auto u = [](int v) { return static_cast<std::uint16_t>(v); };
  for (int x : {left + radius, right - radius}) {
    for (int y : {top + radius, bottom - radius}) {
      Gui_Draw_Circle(at(x), at(y), u(radius), kInk, EPD_OUTLINE, kHairline);
    }
  }
  // The two bands also wipe anything drawn there before, but spare the outline, as end coordinates
  // are exclusive: for rows 25 to 104 this one clears 26 to 103.
  Gui_ClearWindows(u(left + radius), u(top + 1), u(right - radius + 1), u(bottom), kPaper);
  Gui_ClearWindows(u(left + 1), u(top + radius), u(right), u(bottom - radius + 1), kPaper);
  Gui_Draw_Line(at(left + radius), at(top), at(right - radius), at(top), kInk, kHairline,
                EPD_LINE_SOLID);
  Gui_Draw_Line(at(left + radius), at(bottom), at(right - radius), at(bottom), kInk, kHairline,
                EPD_LINE_SOLID);
  Gui_Draw_Line(at(left), at(top + radius), at(left), at(bottom - radius), kInk, kHairline,
                EPD_LINE_SOLID);
  Gui_Draw_Line(at(right), at(top + radius), at(right), at(bottom - radius), kInk, kHairline,
                EPD_LINE_SOLID);
}

// The library draws the words once on a canvas of their own; each of their
// pixels becomes a square here.
void Canvas::text(int x, int y, const std::string &words, const GuiFont &font, int scale,
                  bool bold) {
  support::GrayPicture glyphs;
  {
    Canvas plain;
    Gui_Draw_Str(0, 0, words.c_str(), &font, kPaper, kInk);
    glyphs = plain.picture(textWidth(words, font, 1), font.height);
  }
  // The temporary Canvas made itself the library's target and is gone by now, so this frame must
  // be selected again.
  select();
  const int widen = bold ? 1 : 0;
  for (int row = 0; row < glyphs.height; ++row) {
    for (int column = 0; column < glyphs.width; ++column) {
      // Only ink is painted, so the background between strokes stays. At scale 3 a bold pixel is 4
      // wide and 3 high.
      if (glyphs.at(column, row) != 0) continue;
      const int left = x + column * scale;
      const int top = y + row * scale;
      Gui_ClearWindows(static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                       static_cast<std::uint16_t>(left + scale + widen),
                       static_cast<std::uint16_t>(top + scale), kInk);
    }
  }
}

support::GrayPicture Canvas::picture(int width, int height) const {
  const std::vector<std::uint8_t> bytes(frame_.begin(), frame_.end());
  const support::GrayPicture whole = imaging::toLandscape(bytes, imaging::Layout::frame());
  support::GrayPicture part{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) part.pixels.push_back(whole.at(x, y));
  }
  return part;
}

std::vector<Point> arc(double left, double top, double right, double bottom, double from,
                       double to) {
  const Point centre{(left + right) / 2, (top + bottom) / 2};
  const double rx = (right - left) / 2;
  const double ry = (bottom - top) / 2;
  const int steps = std::max(
      2, static_cast<int>(std::ceil(std::fabs(to - from) / kDegreesPerTurn * kArcStepsPerTurn)));
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const double angle = (from + (to - from) * i / steps) * kPi / 180;
    // y grows downwards, hence the minus: 90 degrees is the top of the box. A full turn ends on
    // its first point, which closes a polyline.
    points.push_back({centre.x + rx * std::cos(angle), centre.y - ry * std::sin(angle)});
  }
  return points;
}

int textWidth(const std::string &words, const GuiFont &font, int scale) {
  return static_cast<int>(words.size()) * font.width * scale;
}

}  // namespace artwork
