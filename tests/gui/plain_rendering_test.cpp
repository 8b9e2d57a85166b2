// Random drawing calls, each drawn by the library and by a plain rendering
// that follows the shape rules dot by dot through Gui_SetPixel; the buffers
// and console lines must be the same. Seeded, so a failure repeats.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console_capture.h"
#include "epd_gui.h"
#include "epd_icon.h"
#include "epd_text.h"
#include "heap_buffer.h"

namespace tests {
namespace {

// The plain rendering: the rules as written, one pixel at a time.
void plainPoint(uint16_t x, uint16_t y, uint16_t color, uint32_t size, uint32_t style) {
  // A point exactly at Image.width or Image.height passes, because point coordinates run one ahead
  // of pixel indices: in an area 250 wide, x = 250 is column 249, the last.
  if (x > Image.width || y > Image.height) return;
  const bool centred = style == 1;
  // A centred dot reaches size - 1 pixels each way, so size 2 gives a side of 3. For size 0 this
  // wraps to 4294967295, hence the size > 0 in the outer loop.
  const uint32_t side = centred ? 2 * size - 1 : size;
  // Both styles step back by one from coordinate to pixel index; a centred dot goes a further size
  // - 1. With x = 5 and size 4 the columns are 1 to 7.
  const uint16_t shift = static_cast<uint16_t>(centred ? size : 1);
  for (uint32_t i = 0; size > 0 && i < side; ++i) {
    for (uint32_t j = 0; j < side; ++j) {
      Gui_SetPixel(static_cast<uint16_t>(x + i - shift), static_cast<uint16_t>(y + j - shift),
                   color);
    }
  }
}

// Walks from start to end with Bresenham's error term and stamps a centred dot where the style
// asks for one. Styles other than 0 and 1 take the same steps and draw nothing.
void plainLine(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
               uint32_t width, uint32_t style) {
  uint16_t x = xStart, y = yStart;
  const int32_t dx = std::abs(xEnd - xStart), dy = std::abs(yEnd - yStart);
  int32_t err = dx - dy;
  const int sx = xStart > xEnd ? -1 : 1, sy = yStart > yEnd ? -1 : 1;
  for (int32_t count = 1;; ++count) {
    // Counting from 1 makes a dotted line draw its third, sixth and ninth points: from x = 5 to 14
    // these are 7, 10 and 13.
    if (style == 0 || (style == 1 && count % 3 == 0)) plainPoint(x, y, color, width, 1);
    // Tested after drawing, so the end point is included and a solid line whose ends coincide
    // still gets one dot.
    if (x == xEnd && y == yEnd) return;
    // Both tests use this one value, taken before err changes, so a step can move x and y
    // together. From (0, 0) to (2, 4) err starts at -2, e2 is -4, and the first step goes to (1,
    // 1).
    const int32_t e2 = 2 * err;
    if (e2 >= -dy) err -= dy, x = static_cast<uint16_t>(x + sx);
    if (e2 <= dx) err += dx, y = static_cast<uint16_t>(y + sy);
  }
}

void plainRectangle(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
                    uint32_t fill, uint32_t width) {
  // One corner past the area drops the whole rectangle instead of clipping it.
  if (xStart > Image.width || yStart > Image.height || xEnd > Image.width || yEnd > Image.height) {
    return;
  }
  if (fill == 1) {
    // yEnd is left out: rows 5 to 30 give 25 lines, and yStart >= yEnd gives none.
    for (uint16_t y = yStart; y < yEnd; ++y) plainLine(xStart, y, xEnd, y, color, width, 0);
    return;
  }
  // Reached for fill values other than 1, not just 0. The corners are drawn twice in the same
  // colour, which changes nothing.
  plainLine(xStart, yStart, xEnd, yStart, color, width, 0);
  plainLine(xStart, yStart, xStart, yEnd, color, width, 0);
  plainLine(xEnd, yStart, xEnd, yEnd, color, width, 0);
  plainLine(xStart, yEnd, xEnd, yEnd, color, width, 0);
}

void plainCircle(uint16_t xc, uint16_t yc, uint16_t radius, uint16_t color, uint32_t fill,
                 uint32_t width) {
  if (xc > Image.width || yc > Image.height) {
    puts("ERR:circle center point out of screen area!\r");
    return;
  }
  auto eight = [&](int32_t x, int32_t y) {
    const int32_t points[8][2] = {{xc + x, yc + y}, {xc + y, yc + x}, {xc - x, yc + y},
                                  {xc - y, yc + x}, {xc - x, yc - y}, {xc - y, yc - x},
                                  {xc + x, yc - y}, {xc + y, yc - x}};
    for (const auto &p : points) {
      plainPoint(static_cast<uint16_t>(p[0]), static_cast<uint16_t>(p[1]), color, width, 1);
    }
  };
  // The fill's eight dots of (x, s) for every s from x to y, in another order:
  // each run along s keeps one coordinate and moves the other. A dot whose
  // centre fails the area test draws nothing, so only the s whose moving
  // centre passes are visited: with a radius near 65535 the others are most.
  auto fillRun = [&](uint16_t fixed, uint16_t fixedLimit, int32_t base, int32_t sign, int32_t x,
                     int32_t y, bool fixedIsX) {
    if (fixed > fixedLimit) return;
    const uint16_t movingLimit = fixedIsX ? Image.height : Image.width;
    auto dot = [&](int32_t s) {
      const uint16_t moving = static_cast<uint16_t>(base + sign * s);
      if (moving > movingLimit) return;
      plainPoint(fixedIsX ? fixed : moving, fixedIsX ? moving : fixed, color, width, 1);
    };
    if (y - x <= movingLimit) {
      for (int32_t s = x; s <= y; ++s) dot(s);
      return;
    }
    // Each moving centre 0 ... movingLimit is reached by one s modulo 65536.
    for (int32_t m = 0; m <= movingLimit; ++m) {
      const int32_t s = static_cast<uint16_t>(sign * (m - base));
      if (s >= x && s <= y) dot(s);
    }
  };
  int32_t x = 0, y = radius, d = 1 - y;
  while (y > x) {
    if (fill == 0) eight(x, y);
    if (fill == 1) {
      for (int32_t sign : {1, -1}) {
        fillRun(static_cast<uint16_t>(xc + x), Image.width, yc, sign, x, y, true);
        fillRun(static_cast<uint16_t>(xc - x), Image.width, yc, sign, x, y, true);
        fillRun(static_cast<uint16_t>(yc + x), Image.height, xc, sign, x, y, false);
        fillRun(static_cast<uint16_t>(yc - x), Image.height, xc, sign, x, y, false);
      }
    }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

// Takes pixel indices as they are, without the step back by one that points have, and leaves out
// both ends: x from 0 to 3 clears columns 0, 1 and 2. Equal or reversed ends clear nothing.
void plainClearWindows(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd,
                       uint16_t color) {
  for (uint32_t y = yStart; y < yEnd; ++y) {
    for (uint32_t x = xStart; x < xEnd; ++x) {
      Gui_SetPixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y), color);
    }
  }
}

// A glyph cell as the text rules say: every pixel through Gui_SetPixel, ink
// in the foreground, paper in the background unless that is 255. A null
// glyph is a blank cell.
void plainGlyph(uint16_t x, uint16_t y, const uint8_t *glyph, const GuiFont &font,
                uint16_t background, uint16_t foreground) {
  if (x > Image.width || y > Image.height) return;
  const int rowBytes = (font.width + 7) / 8;
  for (int r = 0; r < font.height; ++r) {
    for (int k = 0; k < font.width; ++k) {
      // Rows are padded to whole bytes, with the leftmost pixel in the highest bit. A set bit is
      // ink here, the opposite of plainIcon, where it is white.
      const bool ink = glyph && (glyph[r * rowBytes + k / 8] & (0x80 >> (k % 8)));
      const uint16_t px = static_cast<uint16_t>(x + k), py = static_cast<uint16_t>(y + r);
      if (ink) {
        Gui_SetPixel(px, py, foreground);
      } else if (background != 255) {
        Gui_SetPixel(px, py, background);
      }
    }
  }
}

// Glyphs are stored one after another from code 32, so the offset is the code's distance from 32
// times the bytes of one glyph. Codes outside 32 to 126 give nullptr, which plainGlyph takes as a
// blank cell, so they still use up a place.
const uint8_t *plainAsciiGlyph(const GuiFont &font, uint8_t c) {
  if (c < 32 || c > 126) return nullptr;
  return font.table + (c - 32) * ((font.width + 7) / 8) * font.height;
}

// Cells placed as Gui_Draw_Str places them.
void plainCells(uint16_t xStart, uint16_t yStart, const std::vector<const uint8_t *> &glyphs,
                const GuiFont &font, uint16_t background, uint16_t foreground) {
  uint16_t x = xStart, y = yStart;
  for (const uint8_t *glyph : glyphs) {
    // Neither test is repeated after a move, so a cell may still cross an edge. In an area 100
    // wide with cells 17 wide, a text from x = 80 puts its first cell there; the next would run
    // from 97 to 114, so it goes back to 80, one row down.
    if (uint32_t{x} + font.width > Image.width) {
      x = xStart;
      y = static_cast<uint16_t>(y + font.height);
    }
    // Comes second because the column test may just have moved y down. Past the bottom, the text
    // resumes at yStart, one cell to the right.
    if (uint32_t{y} + font.height > Image.height) {
      y = yStart;
      x = static_cast<uint16_t>(x + font.width);
    }
    plainGlyph(x, y, glyph, font, background, foreground);
    x = static_cast<uint16_t>(x + font.width);
  }
}

void plainStr(uint16_t x, uint16_t y, const std::string &text, const GuiFont &font,
              uint16_t background, uint16_t foreground) {
  std::vector<const uint8_t *> glyphs;
  for (char c : text) glyphs.push_back(plainAsciiGlyph(font, static_cast<uint8_t>(c)));
  plainCells(x, y, glyphs, font, background, foreground);
}

// Text of printable ASCII and two-byte Latin-1 letters only, looked up one by one.
void plainUtf8(uint16_t x, uint16_t y, const std::string &text, const GuiUtf8Font &font,
               uint16_t background, uint16_t foreground) {
  std::vector<const uint8_t *> glyphs;
  const size_t glyphBytes = ((font.ascii->width + 7) / 8) * font.ascii->height;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      glyphs.push_back(plainAsciiGlyph(*font.ascii, c));
      continue;
    }
    // Joins the low five bits of the lead byte with six bits of the next, which ++i consumes: 0xC3
    // 0xA9 gives 3 << 6 | 0x29 = 0xE9.
    const uint32_t code = (c & 0x1Fu) << 6 | (static_cast<uint8_t>(text[++i]) & 0x3Fu);
    // codes and glyphs run in parallel, so g indexes both. A code that is not listed adds no cell
    // at all, unlike an unprintable byte in plainStr.
    for (size_t g = 0; g < font.count; ++g) {
      if (font.codes[g] == code) glyphs.push_back(font.glyphs + g * glyphBytes);
    }
  }
  plainCells(x, y, glyphs, *font.ascii, background, foreground);
}

// The position is not tested first: an icon at x = 65533 has its fourth column wrap to 0, where it
// may show.
void plainIcon(uint16_t x, uint16_t y, const std::vector<uint8_t> &icon, uint16_t width,
               uint16_t height, bool inkOnly) {
  const int rowBytes = (width + 7) / 8;
  for (int r = 0; r < height; ++r) {
    for (int k = 0; k < width; ++k) {
      const bool white = icon[r * rowBytes + k / 8] & (0x80 >> (k % 8));
      if (white && inkOnly) continue;
      Gui_SetPixel(static_cast<uint16_t>(x + k), static_cast<uint16_t>(y + r), white ? 255 : 0);
    }
  }
}

constexpr uint32_t kSeed = 20261221;
constexpr int kScenes = 1500;
constexpr int kFarScenes = 2000;

// One random call: what it is, and how each side draws it.
struct Call {
  std::string what;
  std::function<void()> library;
  std::function<void()> plain;
};

class Scenes {
 public:
  explicit Scenes(uint32_t seed) : random_(seed) {}

  // A buffer and drawing target of a random size, rotation and mirror, filled
  // with random bytes; returns its description.
  std::string setUp(HeapBuffer &buffer) {
    static const uint16_t kSmall[] = {0, 1, 3, 7, 8, 9, 13, 31, 64, 122};
    return setUpWithSides(buffer, kSmall);
  }

  // As setUp, or one time in four the demo's own frame; sides long enough
  // that most of a shape can fall off them.
  std::string setUpFarScene(HeapBuffer &buffer) {
    static const uint16_t kLonger[] = {9, 31, 64, 122, 250};
    if (!chance(4)) return setUpWithSides(buffer, kLonger);
    buffer = HeapBuffer(static_cast<size_t>(16) * 250);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<uint8_t>(uniform(0, 255));
    Image_Init(buffer.data(), 128, 250, EPD_ROTATE_90, EPD_WHITE);
    return "the demo's frame";
  }

  Call call() {
    // 256 is not 0 but its low byte is, so a colour cut to eight bits on one side only would show.
    const uint16_t color = pick<uint16_t>({0, 0, 1, 255, 256});
    // Serves as dot style, line style or fill, depending on the call; 2 covers values other than 0
    // and 1.
    const uint32_t style = pick<uint32_t>({0, 0, 1, 1, 2});
    std::ostringstream what;
    switch (uniform(0, 4)) {
      case 0: {
        const uint16_t x = coordinate(Image.width), y = coordinate(Image.height);
        const uint32_t size = chance(4) ? uniform(0, 200) : width();
        what << "Gui_Draw_Point(" << x << ", " << y << ", " << color << ", " << size << ", "
             << style << ")";
        return {what.str(), [=] { Gui_Draw_Point(x, y, color, size, style); },
                [=] { plainPoint(x, y, color, size, style); }};
      }
      case 1: {
        const uint16_t x0 = coordinate(Image.width), y0 = coordinate(Image.height);
        const uint16_t x1 = near(x0, Image.width), y1 = near(y0, Image.height);
        const uint32_t w = width();
        what << "Gui_Draw_Line(" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ", " << color
             << ", " << w << ", " << style << ")";
        return {what.str(), [=] { Gui_Draw_Line(x0, y0, x1, y1, color, w, style); },
                [=] { plainLine(x0, y0, x1, y1, color, w, style); }};
      }
      case 2: {
        const uint16_t x0 = coordinate(Image.width), y0 = coordinate(Image.height);
        const uint16_t x1 = near(x0, Image.width), y1 = near(y0, Image.height);
        const uint32_t w = width();
        what << "Gui_Draw_Rectangle(" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ", "
             << color << ", " << style << ", " << w << ")";
        return {what.str(), [=] { Gui_Draw_Rectangle(x0, y0, x1, y1, color, style, w); },
                [=] { plainRectangle(x0, y0, x1, y1, color, style, w); }};
      }
      case 3: {
        const uint16_t x = coordinate(Image.width), y = coordinate(Image.height);
        // The plain rendering stamps the pen all over a filled disc, so filled circles stop at
        // radius 40; outlines may reach 300.
        const uint16_t radius =
            static_cast<uint16_t>(style == 1 ? uniform(0, 40) : uniform(0, chance(3) ? 300 : 40));
        const uint32_t w = width();
        what << "Gui_Draw_Circle(" << x << ", " << y << ", " << radius << ", " << color << ", "
             << style << ", " << w << ")";
        return {what.str(), [=] { Gui_Draw_Circle(x, y, radius, color, style, w); },
                [=] { plainCircle(x, y, radius, color, style, w); }};
      }
      default: {
        // Ends no further than just past the area, so the plain loops stay short.
        auto end = [&](uint16_t limit) {
          // Added in 32 bits and capped, because for a limit of 65535 the cast would otherwise
          // turn 65538 into 2.
          return static_cast<uint16_t>(uniform(0, std::min<uint32_t>(limit + 3u, 65535)));
        };
        const uint16_t x0 = end(Image.width), y0 = end(Image.height);
        const uint16_t x1 = end(Image.width), y1 = end(Image.height);
        what << "Gui_ClearWindows(" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ", " << color
             << ")";
        return {what.str(), [=] { Gui_ClearWindows(x0, y0, x1, y1, color); },
                [=] { plainClearWindows(x0, y0, x1, y1, color); }};
      }
    }
  }

  // A shape that reaches far past the buffer: a line between any two points,
  // a circle of any radius up to 65535, across the wrap, or a rectangle
  // anywhere in a huge area. Thin pens, so that the plain rendering, which
  // walks every dot, stays quick.
  Call farCall() {
    const uint16_t color = pick<uint16_t>({0, 0, 1, 255, 256});
    const uint32_t style = pick<uint32_t>({0, 0, 1, 1, 2});
    const uint32_t w = chance(3) ? 1 : chance(8) ? uniform(5, 9) : uniform(0, 4);
    std::ostringstream what;
    switch (uniform(0, 4)) {
      case 0:
      case 1: {
        // Either end inside or about the area, or far.
        auto end = [&](uint16_t limit) { return chance(2) ? coordinate(limit) : far(limit); };
        const uint16_t x0 = end(Image.width), y0 = end(Image.height);
        const uint16_t x1 = end(Image.width), y1 = end(Image.height);
        what << "Gui_Draw_Line(" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ", " << color
             << ", " << w << ", " << style << ")";
        return {what.str(), [=] { Gui_Draw_Line(x0, y0, x1, y1, color, w, style); },
                [=] { plainLine(x0, y0, x1, y1, color, w, style); }};
      }
      case 2:
      case 3: {
        // Mostly inside the area, where the circle is drawn at all.
        auto centre = [&](uint16_t limit) {
          return chance(4) ? coordinate(limit) : static_cast<uint16_t>(uniform(0, limit));
        };
        const uint16_t x = centre(Image.width), y = centre(Image.height);
        // About the buffer's size, or so near 65536 that it wraps back round
        // the centre, or anything.
        const uint32_t side = std::min<uint32_t>(std::max(Image.width, Image.height), 300);
        const uint16_t radius = static_cast<uint16_t>(
            pick<uint32_t>({uniform(0, 65535), uniform(65535 - 2 * side, 65535), 65535,
                            uniform(0, 2 * side + 10), uniform(100, 3000)}));
        what << "Gui_Draw_Circle(" << x << ", " << y << ", " << radius << ", " << color << ", "
             << style << ", " << w << ")";
        return {what.str(), [=] { Gui_Draw_Circle(x, y, radius, color, style, w); },
                [=] { plainCircle(x, y, radius, color, style, w); }};
      }
      default: {
        const uint16_t x0 = static_cast<uint16_t>(uniform(0, Image.width));
        const uint16_t y0 = static_cast<uint16_t>(uniform(0, Image.height));
        const uint16_t x1 = static_cast<uint16_t>(uniform(0, Image.width));
        const uint16_t y1 = static_cast<uint16_t>(uniform(0, Image.height));
        what << "Gui_Draw_Rectangle(" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ", "
             << color << ", " << style << ", " << w << ")";
        return {what.str(), [=] { Gui_Draw_Rectangle(x0, y0, x1, y1, color, style, w); },
                [=] { plainRectangle(x0, y0, x1, y1, color, style, w); }};
      }
    }
  }

  // A text or picture call on the target as it stands.
  Call textCall() {
#define EPD_PLAIN_FONT(name, width, height, baseline) &name##_Utf8,
    // EPD_FONT_LIST expands the macro for each font it lists, so a font added there is drawn here
    // too.
    static const GuiUtf8Font *const kFonts[] = {EPD_FONT_LIST(EPD_PLAIN_FONT)};
#undef EPD_PLAIN_FONT
    const GuiUtf8Font *font = pick(kFonts);
    const GuiFont *ascii = font->ascii;
    const uint16_t background = pick<uint16_t>({0, 1, 255, 255, 256});
    const uint16_t foreground = pick<uint16_t>({0, 0, 1, 255});
    const uint16_t x = coordinate(Image.width), y = coordinate(Image.height);
    std::ostringstream what;
    // 3 and 4 both fall to default, so pictures make up about two fifths of these calls.
    switch (uniform(0, 4)) {
      case 0: {
        const uint8_t c = static_cast<uint8_t>(chance(8) ? uniform(0, 255) : uniform(32, 126));
        what << "Gui_Draw_Char(" << x << ", " << y << ", " << int{c} << ", " << ascii->width
             << " x " << ascii->height << ", " << background << ", " << foreground << ")";
        return {
            what.str(), [=] { Gui_Draw_Char(x, y, c, ascii, background, foreground); },
            [=] { plainGlyph(x, y, plainAsciiGlyph(*ascii, c), *ascii, background, foreground); }};
      }
      case 1: {
        const std::string text = asciiText();
        what << "Gui_Draw_Str(" << x << ", " << y << ", \"" << text << "\", " << ascii->width
             << " x " << ascii->height << ", " << background << ", " << foreground << ")";
        return {what.str(),
                [=] { Gui_Draw_Str(x, y, text.c_str(), ascii, background, foreground); },
                [=] { plainStr(x, y, text, *ascii, background, foreground); }};
      }
      case 2: {
        const std::string text = latin1Text();
        what << "Gui_Draw_Utf8(" << x << ", " << y << ", \"" << text << "\", " << ascii->width
             << " x " << ascii->height << ", " << background << ", " << foreground << ")";
        return {what.str(),
                [=] { Gui_Draw_Utf8(x, y, text.c_str(), font, background, foreground); },
                [=] { plainUtf8(x, y, text, *font, background, foreground); }};
      }
      default: {
        const uint16_t width = static_cast<uint16_t>(uniform(1, 70));
        const uint16_t height = static_cast<uint16_t>(uniform(1, 20));
        std::vector<uint8_t> icon(static_cast<size_t>((width + 7) / 8) * height);
        // The padding bits past the width are random as well, so drawing one of them can show.
        for (uint8_t &byte : icon) byte = static_cast<uint8_t>(uniform(0, 255));
        const bool inkOnly = chance(2);
        what << (inkOnly ? "Gui_Draw_Icon_Ink(" : "Gui_Draw_Icon(") << x << ", " << y << ", "
             << width << " x " << height << ")";
        // Each closure holds its own copy of the vector, so icon.data() is still valid when the
        // call runs later.
        return {what.str(),
                [=] {
                  (inkOnly ? Gui_Draw_Icon_Ink : Gui_Draw_Icon)(x, y, icon.data(), width, height);
                },
                [=] { plainIcon(x, y, icon, width, height, inkOnly); }};
      }
    }
  }

 private:
  // A buffer with sides picked from those given, and a random placement.
  template <size_t N>
  std::string setUpWithSides(HeapBuffer &buffer, const uint16_t (&sides)[N]) {
    static const uint16_t kHuge[] = {65535, 65529};
    static const uint16_t kRotations[] = {EPD_ROTATE_0,   EPD_ROTATE_90,  EPD_ROTATE_180,
                                          EPD_ROTATE_270, EPD_ROTATE_0,   EPD_ROTATE_90,
                                          EPD_ROTATE_180, EPD_ROTATE_270, 45};
    uint16_t memWidth = pick(sides), memHeight = pick(sides);
    if (chance(6)) {
      // One side as long as coordinates go, the other short, so that
      // wrapped-around coordinates land inside the area.
      const bool wide = chance(2);
      (wide ? memWidth : memHeight) = pick(kHuge);
      (wide ? memHeight : memWidth) = static_cast<uint16_t>(uniform(1, 3));
    }
    const uint16_t rotate = pick(kRotations);
    buffer = HeapBuffer(static_cast<size_t>((memWidth + 7) / 8) * memHeight);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<uint8_t>(uniform(0, 255));
    Image_Init(buffer.data(), memWidth, memHeight, rotate, EPD_WHITE);
    std::ostringstream what;
    what << "buffer " << memWidth << " x " << memHeight << ", rotate " << rotate;
    if (chance(6)) {
      // Turned later: the area keeps the extents of the first rotation.
      const uint16_t later = pick(kRotations);
      Gui_SetRotate(later);
      what << " then " << later;
    }
    const uint8_t mirror = static_cast<uint8_t>(uniform(0, 3));
    Gui_SetMirror(mirror);
    what << ", mirror " << int{mirror};
    return what.str();
  }

  std::string asciiText() {
    std::string text(uniform(0, 12), ' ');
    // 0 is left out because the library gets c_str(), which ends at a zero byte, while plainStr
    // walks the whole string.
    for (char &c : text) c = static_cast<char>(chance(10) ? uniform(1, 255) : uniform(32, 126));
    return text;
  }
  // Letters and signs of Latin-1 among printable ASCII, as UTF-8: no
  // control characters or malformed bytes, which the UTF-8 tests cover.
  std::string latin1Text() {
    std::string text;
    for (uint32_t n = uniform(0, 10); n > 0; --n) {
      if (chance(3)) {
        text += static_cast<char>(uniform(32, 126));
      } else {
        const uint32_t code = uniform(0xA0, 0xFF);
        // These codes take two bytes, the first being 0xC2 or 0xC3: 0xE9 becomes 0xC0 | 3 and 0x80
        // | 0x29, that is 0xC3 0xA9.
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    return text;
  }

  // Both ends are included, and low must not exceed high. The standard leaves the algorithm of the
  // distribution open, so another standard library may give other scenes for the same seed.
  uint32_t uniform(uint32_t low, uint32_t high) {
    return std::uniform_int_distribution<uint32_t>(low, high)(random_);
  }
  bool chance(uint32_t oneIn) { return uniform(1, oneIn) == 1; }
  template <typename T, size_t N>
  T pick(const T (&values)[N]) {
    return values[uniform(0, N - 1)];
  }
  template <typename T>
  T pick(std::initializer_list<T> values) {
    // The list must not be empty, or size() - 1 would wrap. A value listed twice is twice as
    // likely.
    return values.begin()[uniform(0, static_cast<uint32_t>(values.size() - 1))];
  }

  // Inside the area, on or just past its edge, or wrapped below zero.
  uint16_t coordinate(uint16_t limit) {
    switch (uniform(0, 5)) {
      case 0:
        return static_cast<uint16_t>(uniform(limit < 5 ? 0 : limit - 5, limit + 2u));
      case 1:
        return static_cast<uint16_t>(uniform(65530, 65535));
      default:
        return static_cast<uint16_t>(uniform(0, std::min<uint32_t>(limit + 2u, 70)));
    }
  }
  // Anywhere, inside the area or about its edges, just below the wrap, or
  // some way past the area.
  uint16_t far(uint16_t limit) {
    switch (uniform(0, 3)) {
      case 0:
        return static_cast<uint16_t>(uniform(0, 65535));
      case 1:
        return coordinate(limit);
      case 2:
        return static_cast<uint16_t>(uniform(65535 - 300, 65535));
      default:
        return static_cast<uint16_t>(uniform(limit, std::min<uint32_t>(limit + 400u, 65535)));
    }
  }
  // A second end point: anywhere, or a short way from the first.
  uint16_t near(uint16_t from, uint16_t limit) {
    if (limit <= 70 && chance(2)) return coordinate(limit);
    const int32_t to = static_cast<int32_t>(from) + static_cast<int32_t>(uniform(0, 80)) - 40;
    return static_cast<uint16_t>(std::clamp(to, 0, 65535));
  }
  uint32_t width() {
    if (chance(20)) return uniform(13, 40);
    return chance(6) ? uniform(5, 12) : uniform(0, 4);
  }

  std::mt19937 random_;
};

// Whether a call's console lines are compared too: catching them costs more
// than drawing a dot, so the calls that write none can be many more.
enum class Console { kCompared, kSilent };

// Draws the call both ways on a copy of the target's buffer; false on the
// first difference in buffer or console lines. The record is left on the
// copy.
::testing::AssertionResult drawsAsThePlainRendering(const Call &call, HeapBuffer &drawn,
                                                    Console console = Console::kCompared) {
  const auto linesOf = [console](const std::function<void()> &draw) {
    if (console == Console::kCompared) return consoleLinesOf(draw);
    draw();
    return std::vector<std::string>{};
  };
  const GuiImage record = Image;
  HeapBuffer plain = drawn;
  const std::vector<std::string> libraryLines = linesOf(call.library);
  Image = record;
  Image.buffer = plain.data();
  const std::vector<std::string> plainLines = linesOf(call.plain);
  if (libraryLines != plainLines) {
    return ::testing::AssertionFailure()
           << libraryLines.size() << " console lines, plainly " << plainLines.size();
  }
  if (drawn != plain) return ::testing::AssertionFailure() << "buffers differ";
  return ::testing::AssertionSuccess();
}

TEST(Drawing, MatchesThePlainRenderingOverRandomCalls) {
  Scenes scenes(kSeed);
  HeapBuffer drawn(0);
  for (int scene = 0; scene < kScenes; ++scene) {
    const std::string target = scenes.setUp(drawn);
    const Call call = scenes.call();
    // ASSERT stops at the first mismatch; seed and scene number in the message are enough to find
    // it again.
    ASSERT_TRUE(drawsAsThePlainRendering(call, drawn))
        << "scene " << scene << " of seed " << kSeed << ": " << target << ": " << call.what;
  }
}

// Text and pictures: every rotation and mirror, cells across the edges and
// the wrap, both colours and the transparent background.
TEST(Drawing, TextAndPicturesMatchThePlainRenderingOverRandomCalls) {
  Scenes scenes(kSeed);
  HeapBuffer drawn(0);
  for (int scene = 0; scene < kScenes; ++scene) {
    const std::string target = scenes.setUp(drawn);
    const Call call = scenes.textCall();
    ASSERT_TRUE(drawsAsThePlainRendering(call, drawn))
        << "scene " << scene << " of seed " << kSeed << ": " << target << ": " << call.what;
  }
}

// Huge radii, far end points and areas as long as coordinates go: a shape
// mostly off the buffer draws just what falls on it, wrapped or not.
TEST(Drawing, MatchesThePlainRenderingForShapesReachingFarPastTheBuffer) {
  Scenes scenes(kSeed);
  HeapBuffer drawn(0);
  for (int scene = 0; scene < kFarScenes; ++scene) {
    const std::string target = scenes.setUpFarScene(drawn);
    const Call call = scenes.farCall();
    ASSERT_TRUE(drawsAsThePlainRendering(call, drawn))
        << "scene " << scene << " of seed " << kSeed << ": " << target << ": " << call.what;
  }
}

// Where a coordinate run wraps from 65535 to 0 inside an area that reaches
// past 65528, the first dots inside follow dots outside; where a huge circle
// or a dot near 0 wraps, it lands at the far end of the area.
TEST(Drawing, MatchesThePlainRenderingWhereRunsWrapIntoTheArea) {
  struct Case {
    uint16_t memWidth, memHeight, rotate;
    Call call;
  };
  const Case cases[] = {
      {65529,
       2,
       EPD_ROTATE_0,
       {"filled circle across the wrap",
        [] { Gui_Draw_Circle(65525, 1, 15, EPD_BLACK, EPD_FILLED, 3); },
        [] { plainCircle(65525, 1, 15, EPD_BLACK, EPD_FILLED, 3); }}},
      {2,
       65529,
       EPD_ROTATE_90,
       {"filled circle across the wrap, by columns",
        [] { Gui_Draw_Circle(65525, 1, 15, EPD_BLACK, EPD_FILLED, 3); },
        [] { plainCircle(65525, 1, 15, EPD_BLACK, EPD_FILLED, 3); }}},
      {65529,
       3,
       EPD_ROTATE_0,
       {"circle outline across the wrap",
        [] { Gui_Draw_Circle(65526, 1, 12, EPD_BLACK, EPD_OUTLINE, 4); },
        [] { plainCircle(65526, 1, 12, EPD_BLACK, EPD_OUTLINE, 4); }}},
      {65529,
       2,
       EPD_ROTATE_0,
       {"the largest circle outline, wrapped round into a short area",
        [] { Gui_Draw_Circle(3, 1, 65535, EPD_BLACK, EPD_OUTLINE, 1); },
        [] { plainCircle(3, 1, 65535, EPD_BLACK, EPD_OUTLINE, 1); }}},
      {2,
       65529,
       EPD_ROTATE_90,
       {"the largest filled circle, by columns, over the whole area",
        [] { Gui_Draw_Circle(65520, 1, 65535, EPD_BLACK, EPD_FILLED, 2); },
        [] { plainCircle(65520, 1, 65535, EPD_BLACK, EPD_FILLED, 2); }}},
      {65529,
       3,
       EPD_ROTATE_0,
       {"a long line whose first dots wrap round to the far end",
        [] { Gui_Draw_Line(0, 1, 40000, 3, EPD_BLACK, 9, EPD_LINE_SOLID); },
        [] { plainLine(0, 1, 40000, 3, EPD_BLACK, 9, EPD_LINE_SOLID); }}},
      // Turned after its set-up, the area keeps 65535 columns over 3 lines:
      // only a dot reaching past 65535 onto 0 lands.
      {65535,
       3,
       EPD_ROTATE_0,
       {"a thick line's last dot reaching round onto the first line",
        [] {
          Gui_SetRotate(EPD_ROTATE_90);
          Gui_Draw_Line(65535, 1, 65530, 3, EPD_BLACK, 3, EPD_LINE_SOLID);
        },
        [] {
          Gui_SetRotate(EPD_ROTATE_90);
          plainLine(65535, 1, 65530, 3, EPD_BLACK, 3, EPD_LINE_SOLID);
        }}},
      {65535,
       3,
       EPD_ROTATE_0,
       {"a thick circle outline's rightmost dots reaching round onto the first line",
        [] {
          Gui_SetRotate(EPD_ROTATE_90);
          Gui_Draw_Circle(65525, 1, 10, EPD_BLACK, EPD_OUTLINE, 3);
        },
        [] {
          Gui_SetRotate(EPD_ROTATE_90);
          plainCircle(65525, 1, 10, EPD_BLACK, EPD_OUTLINE, 3);
        }}},
  };
  for (const Case &c : cases) {
    HeapBuffer drawn(static_cast<size_t>((c.memWidth + 7) / 8) * c.memHeight, 0xFF);
    Image_Init(drawn.data(), c.memWidth, c.memHeight, c.rotate, EPD_WHITE);
    EXPECT_TRUE(drawsAsThePlainRendering(c.call, drawn)) << c.call.what;
  }
}

// Every rotation, and the mirrors given, of a buffer whose sides end
// mid-byte, so that the area test, the buffer's edges and the wrap below 0
// each cut some dots. draw(matches, where) draws its calls through
// matches(call), which compares them with the plain rendering.
template <typename Draw>
void onEveryRotation(std::initializer_list<uint8_t> mirrors, Draw draw) {
  constexpr uint16_t kMemWidth = 13, kMemHeight = 11;
  for (uint16_t rotate : {EPD_ROTATE_0, EPD_ROTATE_90, EPD_ROTATE_180, EPD_ROTATE_270}) {
    for (uint8_t mirror : mirrors) {
      HeapBuffer drawn(static_cast<size_t>((kMemWidth + 7) / 8) * kMemHeight, 0xA5);
      Image_Init(drawn.data(), kMemWidth, kMemHeight, rotate, EPD_WHITE);
      Gui_SetMirror(mirror);
      std::ostringstream where;
      where << "rotate " << rotate << ", mirror " << int{mirror} << ": ";
      // Each call draws into this buffer again, the one before having left
      // the record on its copy. Dots and lines write no console line.
      const auto matches = [&](const Call &call) {
        Gui_SelectImage(drawn.data());
        return drawsAsThePlainRendering(call, drawn, Console::kSilent);
      };
      draw(matches, where.str());
    }
  }
}

// Both ends of the area on one axis, its middle, where a small dot crosses
// from one byte to the next, just past the far end, and below 0.
std::vector<uint16_t> edgesOf(uint16_t limit) {
  const auto from = [limit](int32_t offset) { return static_cast<uint16_t>(limit + offset); };
  return {0, 1, 2, static_cast<uint16_t>(limit / 2), from(-1), limit, from(1), 65535};
}

TEST(Drawing, DotsOfEverySmallSizeAtTheEdgesMatchThePlainRendering) {
  const auto dots = [](auto matches, const std::string &where) {
    for (uint16_t x : edgesOf(Image.width)) {
      for (uint16_t y : edgesOf(Image.height)) {
        for (uint32_t size = 1; size <= 5; ++size) {
          for (uint32_t style : {EPD_DOT_CORNER, EPD_DOT_CENTRED}) {
            const uint16_t color = (x + y + size) % 2 ? EPD_BLACK : EPD_WHITE;
            const Call call{"", [=] { Gui_Draw_Point(x, y, color, size, style); },
                            [=] { plainPoint(x, y, color, size, style); }};
            ASSERT_TRUE(matches(call)) << where << "Gui_Draw_Point(" << x << ", " << y << ", "
                                       << color << ", " << size << ", " << style << ")";
          }
        }
      }
    }
  };
  onEveryRotation({EPD_MIRROR_NONE, EPD_MIRROR_X, EPD_MIRROR_Y, EPD_MIRROR_BOTH}, dots);
}

// Short lines in every direction, steep and shallow, from about the edges, so
// that some start, end or run off the buffer: dotted ones keep every third dot
// counted from the start point however much of them is cut.
TEST(Drawing, ShortLinesInEveryDirectionMatchThePlainRendering) {
  struct Pen {
    uint32_t width, style;
  };
  const Pen pens[] = {{1, EPD_LINE_SOLID}, {1, EPD_LINE_DOTTED}, {2, EPD_LINE_DOTTED}};
  const int32_t offsets[] = {-9, -4, -1, 0, 1, 4, 9};
  onEveryRotation(
      {EPD_MIRROR_NONE, EPD_MIRROR_X, EPD_MIRROR_Y, EPD_MIRROR_BOTH},
      [&](auto matches, const std::string &where) {
        for (uint16_t x : edgesOf(Image.width)) {
          for (uint16_t y : edgesOf(Image.height)) {
            for (int32_t dx : offsets) {
              for (int32_t dy : offsets) {
                // Across 0 or 65535 a line would run the long way round.
                if (x + dx < 0 || x + dx > 65535 || y + dy < 0 || y + dy > 65535) continue;
                const uint16_t xEnd = static_cast<uint16_t>(x + dx);
                const uint16_t yEnd = static_cast<uint16_t>(y + dy);
                for (const Pen &pen : pens) {
                  const uint16_t color = (dx + dy) % 2 ? EPD_BLACK : EPD_WHITE;
                  const Call call{
                      "", [=] { Gui_Draw_Line(x, y, xEnd, yEnd, color, pen.width, pen.style); },
                      [=] { plainLine(x, y, xEnd, yEnd, color, pen.width, pen.style); }};
                  ASSERT_TRUE(matches(call))
                      << where << "Gui_Draw_Line(" << x << ", " << y << ", " << xEnd << ", " << yEnd
                      << ", " << color << ", " << pen.width << ", " << pen.style << ")";
                }
              }
            }
          }
        }
      });
}

// A cell row or column of 58 to 64 pixels that starts off a byte boundary
// spans nine bytes of a buffer row, one more than a word holds: every turn and
// mirror, so that the run lies along rows and columns, forwards and backwards.
TEST(Drawing, CellsOf58To64PixelsOffAByteBoundaryKeepTheirLastPixels) {
  constexpr uint16_t kSide = 160;
  struct Size {
    uint16_t width, height;
  };
  const Size sizes[] = {{58, 5}, {64, 5}, {5, 58}, {5, 64}, {64, 64}};
  for (const Size &size : sizes) {
    // All ink, the bits past the cell's width too, which must stay undrawn.
    const HeapBuffer glyph(static_cast<size_t>((size.width + 7) / 8) * size.height, 0xFF);
    const GuiFont font{glyph.data(), size.width, size.height};
    for (uint16_t rotate : {EPD_ROTATE_0, EPD_ROTATE_90, EPD_ROTATE_180, EPD_ROTATE_270}) {
      for (uint8_t mirror : {EPD_MIRROR_NONE, EPD_MIRROR_BOTH}) {
        for (uint16_t at : {1, 7}) {
          HeapBuffer drawn(kSide / 8 * kSide, 0xFF);
          Image_Init(drawn.data(), kSide, kSide, rotate, EPD_WHITE);
          Gui_SetMirror(mirror);
          const Call call{"", [&] { Gui_Draw_Char(at, at, ' ', &font, EPD_WHITE, EPD_BLACK); },
                          [&] { plainGlyph(at, at, glyph.data(), font, EPD_WHITE, EPD_BLACK); }};
          EXPECT_TRUE(drawsAsThePlainRendering(call, drawn))
              << size.width << " x " << size.height << " at (" << at << ", " << at << "), rotate "
              << rotate << ", mirror " << int{mirror};
        }
      }
    }
  }
}

}  // namespace
}  // namespace tests
