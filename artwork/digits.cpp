/*
 * Turns a digit into strokes on a unit box, scales them into a DigitBox and draws each as a
 * polyline on the given Canvas. Curves come from arc() as point lists, and join() chains them to
 * other parts so that they form one unbroken stroke. The colon skips the strokes and uses the
 * library's filled circles directly.
 */
#include "digits.h"

#include <vector>

#include "epd_gui.h"

namespace artwork {
namespace {

using Stroke = std::vector<Point>;
using Glyph = std::vector<Stroke>;

constexpr std::uint32_t kHairline = 1;
constexpr double kColonUpper = 0.36;
constexpr double kColonLower = 0.74;

Stroke line(Point a, Point b) { return {a, b}; }

Stroke join(Stroke a, const Stroke &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// 6 and 9 are one shape, half a turn apart.
Glyph turned(const Glyph &glyph) {
  Glyph out;
  for (const Stroke &stroke : glyph) {
    Stroke s;
    for (const Point &p : stroke) s.push_back({1 - p.x, 1 - p.y});
    out.push_back(s);
  }
  return out;
}

// Unit box: x 0 left to 1 right, y 0 top to 1 bottom.
Glyph six() {
  // The tail's ellipse is larger than the unit box, but its part from 62 to 184 degrees stays
  // inside and ends near (0, 0.62), where the short line takes over.
  return {arc(0, 0.42, 1, 1, 0, 360),
          join(arc(0, 0, 1.1, 1.16, 62, 184), {line({0, 0.62}, {0, 0.71})})};
}

Glyph glyphOf(int digit) {
  switch (digit) {
    case 0:
      return {arc(0, 0, 1, 1, 0, 360)};
    case 1:
      return {line({0.55, 0}, {0.55, 1}), line({0.55, 0}, {0.18, 0.2}), line({0.22, 1}, {0.88, 1})};
    case 2: {
      const Stroke top = arc(0, 0, 1, 0.54, 162, -28);
      return {join(top, {{0, 1}, {1, 1}})};
    }
    case 3:
      return {arc(0.06, 0, 0.94, 0.5, 155, -90), arc(0, 0.5, 1, 1, 90, -155)};
    case 4:
      return {Stroke{{0.74, 1}, {0.74, 0}, {0, 0.7}, {1, 0.7}}};
    case 5: {
      const Stroke bowl = arc(0, 0.36, 1, 1, 140, -150);
      return {join(Stroke{{0.94, 0}, {0.12, 0}}, bowl)};
    }
    case 6:
      return six();
    case 7:
      return {Stroke{{0, 0}, {1, 0}, {0.36, 1}}};
    case 8:
      return {arc(0.07, 0, 0.93, 0.46, 0, 360), arc(0, 0.46, 1, 1, 0, 360)};
    // Any value other than 0 to 8 is drawn as a 9.
    default:
      return turned(six());
  }
}

Point place(const Point &p, const DigitBox &box) {
  return {box.left + p.x * (box.right - box.left), box.top + p.y * (box.bottom - box.top)};
}

}  // namespace

void drawDigit(Canvas &canvas, int digit, const DigitBox &box) {
  for (const Stroke &stroke : glyphOf(digit)) {
    Stroke placed;
    for (const Point &p : stroke) placed.push_back(place(p, box));
    canvas.polyline(placed, box.pen);
  }
}

void drawColon(Canvas &canvas, const DigitBox &box, int dotRadius) {
  canvas.select();
  const double x = (box.left + box.right) / 2;
  for (double v : {kColonUpper, kColonLower}) {
    const double y = box.top + v * (box.bottom - box.top);
    // Adding 0.5 before the cast rounds to nearest: in a box from 9 to 54 the dots fall at 25.2
    // and 42.3, so at 25 and 42.
    Gui_Draw_Circle(static_cast<std::uint16_t>(x + 0.5), static_cast<std::uint16_t>(y + 0.5),
                    static_cast<std::uint16_t>(dotRadius), kInk, EPD_FILLED, kHairline);
  }
}

}  // namespace artwork
