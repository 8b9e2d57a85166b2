#include "epd_gui.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

GuiImage Image;

namespace {

// Drawing coordinates are 16-bit: sums and differences wrap modulo this.
constexpr uint32_t kCoordinateRange = 65536;
constexpr uint16_t kLastCoordinate = 65535;

constexpr uint16_t kBlack = 0;
constexpr uint16_t kTransparentBackground = 255;

constexpr uint16_t kRotate0 = 0;
constexpr uint16_t kRotate90 = 90;
constexpr uint16_t kRotate180 = 180;
constexpr uint16_t kRotate270 = 270;

constexpr uint16_t kMirrorNone = 0;
constexpr uint16_t kMirrorX = 1;
constexpr uint16_t kMirrorY = 2;
constexpr uint16_t kMirrorBoth = 3;

constexpr uint32_t kCentredDot = 1;
constexpr uint32_t kSolidLine = 0;
constexpr uint32_t kDottedLine = 1;
constexpr int32_t kDottedLineSpacing = 3;
constexpr uint32_t kFilled = 1;
constexpr uint32_t kOutline = 0;

constexpr uint8_t kFirstGlyphCode = 32;
constexpr uint8_t kLastGlyphCode = 126;

constexpr const char kCircleCentreOutside[] = "ERR:circle center point out of screen area!\r";

uint16_t bytesPerGlyphRow(uint16_t pixelWidth) { return (pixelWidth + 7) / 8; }

// A run of 16-bit coordinates: start, start + 1, ... (length of them), wrapping
// after 65535. 64 bits because a dot of size n spans 2n - 1 coordinates.
struct Run {
  uint16_t start;
  uint64_t length;
};

// An inclusive range of coordinates that does not wrap.
struct Span {
  uint32_t first;
  uint32_t last;
};

// A run wraps at most once, so it meets [0, limit] in at most two spans.
struct Spans {
  Span span[2];
  int count;
};

Spans clipRun(Run run, uint16_t limit) {
  Spans out{};
  auto add = [&](uint32_t first, uint32_t last) {
    if (first <= limit) out.span[out.count++] = {first, std::min<uint32_t>(last, limit)};
  };
  if (run.length == 0) return out;
  if (run.length >= kCoordinateRange) {
    add(0, limit);
    return out;
  }
  const uint32_t end = run.start + static_cast<uint32_t>(run.length) - 1;
  if (end <= kLastCoordinate) {
    add(run.start, end);
  } else {
    add(run.start, kLastCoordinate);
    add(0, end - kCoordinateRange);
  }
  return out;
}

void fillSpans(Span xs, Span ys, uint16_t color) {
  for (uint32_t y = ys.first; y <= ys.last; ++y) {
    for (uint32_t x = xs.first; x <= xs.last; ++x) {
      Gui_SetPixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y), color);
    }
  }
}

// The square dot of `size` around a centre c covers c + offset, c + offset + 1,
// ... (extent of them), wrapped.
struct DotShape {
  uint16_t offset;
  uint64_t extent;
};

DotShape dotShape(uint32_t size, uint32_t style) {
  if (style == kCentredDot) return {static_cast<uint16_t>(0u - size), 2ull * size - 1};
  return {kLastCoordinate, size};
}

// Every dot centred on a point of xCentres x yCentres, all in one colour. A dot
// whose centre lies outside the area draws nothing; the union of the other
// dots' pixels is a few rectangles, filled pixel by pixel. Identical to
// drawing the dots one by one, but bounded by the area, not by the run
// lengths, so huge circles and thick lines stay quick.
void drawDots(Run xCentres, Run yCentres, uint16_t color, uint32_t size, uint32_t style) {
  if (size == 0) return;
  const DotShape shape = dotShape(size, style);
  const Spans xs = clipRun(xCentres, Image.width);
  const Spans ys = clipRun(yCentres, Image.height);
  for (int i = 0; i < xs.count; ++i) {
    const Span xc = xs.span[i];
    const Spans px =
        clipRun({static_cast<uint16_t>(xc.first + shape.offset), xc.last - xc.first + shape.extent},
                Image.width);
    for (int j = 0; j < ys.count; ++j) {
      const Span yc = ys.span[j];
      const Spans py = clipRun(
          {static_cast<uint16_t>(yc.first + shape.offset), yc.last - yc.first + shape.extent},
          Image.height);
      for (int a = 0; a < px.count; ++a) {
        for (int b = 0; b < py.count; ++b) fillSpans(px.span[a], py.span[b], color);
      }
    }
  }
}

Run single(uint16_t coordinate) { return {coordinate, 1}; }

// Run of c + first ... c + last, or of c - last ... c - first, for 0 <= first <= last.
Run ascending(uint16_t c, int32_t first, int32_t last) {
  return {static_cast<uint16_t>(c + first), static_cast<uint64_t>(last - first) + 1};
}
Run descending(uint16_t c, int32_t first, int32_t last) {
  return {static_cast<uint16_t>(c - last), static_cast<uint64_t>(last - first) + 1};
}

void drawCircleOutlineStep(uint16_t xc, uint16_t yc, int32_t x, int32_t y, uint16_t color,
                           uint32_t width) {
  drawDots(single(xc + x), single(yc + y), color, width, kCentredDot);
  drawDots(single(xc + y), single(yc + x), color, width, kCentredDot);
  drawDots(single(xc - x), single(yc + y), color, width, kCentredDot);
  drawDots(single(xc - y), single(yc + x), color, width, kCentredDot);
  drawDots(single(xc - x), single(yc - y), color, width, kCentredDot);
  drawDots(single(xc - y), single(yc - x), color, width, kCentredDot);
  drawDots(single(xc + x), single(yc - y), color, width, kCentredDot);
  drawDots(single(xc + y), single(yc - x), color, width, kCentredDot);
}

// The outline step's eight dots for every s from x to y in place of y.
void drawCircleFillStep(uint16_t xc, uint16_t yc, int32_t x, int32_t y, uint16_t color,
                        uint32_t width) {
  drawDots(single(xc + x), ascending(yc, x, y), color, width, kCentredDot);
  drawDots(ascending(xc, x, y), single(yc + x), color, width, kCentredDot);
  drawDots(single(xc - x), ascending(yc, x, y), color, width, kCentredDot);
  drawDots(descending(xc, x, y), single(yc + x), color, width, kCentredDot);
  drawDots(single(xc - x), descending(yc, x, y), color, width, kCentredDot);
  drawDots(descending(xc, x, y), single(yc - x), color, width, kCentredDot);
  drawDots(single(xc + x), descending(yc, x, y), color, width, kCentredDot);
  drawDots(ascending(xc, x, y), single(yc - x), color, width, kCentredDot);
}

bool outsideArea(uint16_t x, uint16_t y) { return x > Image.width || y > Image.height; }

// Writes a whole glyph cell; `glyph` is null for a code the font has no glyph
// for, which then reads as a blank cell.
void drawGlyph(uint16_t x, uint16_t y, const uint8_t *glyph, const GuiFont &font,
               uint16_t background, uint16_t foreground) {
  const uint16_t rowBytes = bytesPerGlyphRow(font.width);
  for (uint16_t r = 0; r < font.height; ++r) {
    const uint8_t *row = glyph ? glyph + static_cast<size_t>(r) * rowBytes : nullptr;
    for (uint16_t k = 0; k < font.width; ++k) {
      const bool ink = row && (row[k / 8] & (0x80 >> (k % 8)));
      const uint16_t px = static_cast<uint16_t>(x + k);
      const uint16_t py = static_cast<uint16_t>(y + r);
      if (ink) {
        Gui_SetPixel(px, py, foreground);
      } else if (background != kTransparentBackground) {
        Gui_SetPixel(px, py, background);
      }
    }
  }
}

}  // namespace

void Image_Init(uint8_t *buffer, uint16_t width, uint16_t height, uint16_t rotate, uint16_t color) {
  Image.buffer = buffer;
  Image.memWidth = width;
  Image.memHeight = height;
  Image.color = color;
  Image.bytesPerRow = static_cast<uint16_t>(width % 8 == 0 ? width / 8 : width / 8 + 1);
  Image.rowCount = height;
  Image.rotate = rotate;
  Image.mirror = kMirrorX;
  const bool upright = rotate == kRotate0 || rotate == kRotate180;
  Image.width = upright ? width : height;
  Image.height = upright ? height : width;
}

void Gui_SelectImage(uint8_t *buffer) { Image.buffer = buffer; }

void Gui_SetRotate(uint16_t rotate) {
  if (rotate == kRotate0 || rotate == kRotate90 || rotate == kRotate180 || rotate == kRotate270) {
    Image.rotate = rotate;
  }
}

void Gui_SetMirror(uint8_t mirror) {
  if (mirror <= kMirrorBoth) Image.mirror = mirror;
}

void Gui_SetPixel(uint16_t x, uint16_t y, uint16_t color) {
  if (Image.buffer == nullptr || outsideArea(x, y)) return;

  // Unsigned 16-bit on purpose: a result below zero wraps and is dropped below.
  const uint16_t lastX = Image.memWidth - 1;
  const uint16_t lastY = Image.memHeight - 1;
  uint16_t bx;
  uint16_t by;
  switch (Image.rotate) {
    case kRotate0:
      bx = x;
      by = y;
      break;
    case kRotate90:
      bx = lastX - y;
      by = x;
      break;
    case kRotate180:
      bx = lastX - x;
      by = lastY - y;
      break;
    case kRotate270:
      bx = y;
      by = lastY - x;
      break;
    default:
      return;
  }
  switch (Image.mirror) {
    case kMirrorNone:
      break;
    case kMirrorX:
      bx = lastX - bx;
      break;
    case kMirrorY:
      by = lastY - by;
      break;
    case kMirrorBoth:
      bx = lastX - bx;
      by = lastY - by;
      break;
    default:
      return;
  }
  if (bx >= Image.memWidth || by >= Image.memHeight) return;

  uint8_t &byte = Image.buffer[bx / 8 + static_cast<size_t>(by) * Image.bytesPerRow];
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (bx % 8));
  if (color == kBlack) {
    byte = static_cast<uint8_t>(byte & ~bit);
  } else {
    byte = static_cast<uint8_t>(byte | bit);
  }
}

void Gui_Clear(uint16_t color) {
  if (Image.buffer == nullptr) return;
  memset(Image.buffer, color & 0xFF, static_cast<size_t>(Image.bytesPerRow) * Image.rowCount);
}

void Gui_ClearWindows(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd,
                      uint16_t color) {
  // Columns and rows past the area would be dropped pixel by pixel anyway.
  const uint32_t xStop = std::min<uint32_t>(xEnd, Image.width + 1u);
  const uint32_t yStop = std::min<uint32_t>(yEnd, Image.height + 1u);
  if (xStart >= xStop || yStart >= yStop) return;
  fillSpans({xStart, xStop - 1}, {yStart, yStop - 1}, color);
}

void Gui_DrawBitMap(const uint8_t *picture) {
  if (Image.buffer == nullptr || picture == nullptr) return;
  memcpy(Image.buffer, picture, static_cast<size_t>(Image.bytesPerRow) * Image.rowCount);
}

void Gui_Draw_Point(uint16_t x, uint16_t y, uint16_t color, uint32_t size, uint32_t style) {
  drawDots(single(x), single(y), color, size, style);
}

void Gui_Draw_Line(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
                   uint32_t width, uint32_t style) {
  uint16_t x = xStart;
  uint16_t y = yStart;
  const int32_t dx = xEnd > xStart ? xEnd - xStart : xStart - xEnd;
  const int32_t dy = yEnd > yStart ? yEnd - yStart : yStart - yEnd;
  const int sx = xStart > xEnd ? -1 : 1;
  const int sy = yStart > yEnd ? -1 : 1;
  int32_t err = dx - dy;
  int32_t count = 0;
  for (;;) {
    ++count;
    if (style == kSolidLine || (style == kDottedLine && count % kDottedLineSpacing == 0)) {
      Gui_Draw_Point(x, y, color, width, kCentredDot);
    }
    if (x == xEnd && y == yEnd) return;
    const int32_t e2 = 2 * err;
    if (e2 >= -dy) {
      err -= dy;
      x = static_cast<uint16_t>(x + sx);
    }
    if (e2 <= dx) {
      err += dx;
      y = static_cast<uint16_t>(y + sy);
    }
  }
}

void Gui_Draw_Rectangle(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd,
                        uint16_t color, uint32_t fill, uint32_t width) {
  if (outsideArea(xStart, yStart) || outsideArea(xEnd, yEnd)) return;
  if (fill == kFilled) {
    for (uint16_t y = yStart; y < yEnd; ++y) {
      Gui_Draw_Line(xStart, y, xEnd, y, color, width, kSolidLine);
    }
    return;
  }
  Gui_Draw_Line(xStart, yStart, xEnd, yStart, color, width, kSolidLine);
  Gui_Draw_Line(xStart, yStart, xStart, yEnd, color, width, kSolidLine);
  Gui_Draw_Line(xEnd, yStart, xEnd, yEnd, color, width, kSolidLine);
  Gui_Draw_Line(xStart, yEnd, xEnd, yEnd, color, width, kSolidLine);
}

void Gui_Draw_Circle(uint16_t xCenter, uint16_t yCenter, uint16_t radius, uint16_t color,
                     uint32_t fill, uint32_t width) {
  if (outsideArea(xCenter, yCenter)) {
    puts(kCircleCentreOutside);
    return;
  }
  // 32-bit counters: with 16-bit ones the fill of a radius near 65535 would
  // never end.
  int32_t x = 0;
  int32_t y = radius;
  int32_t d = 1 - y;
  while (y > x) {
    if (fill == kOutline) {
      drawCircleOutlineStep(xCenter, yCenter, x, y, color, width);
    } else if (fill == kFilled) {
      drawCircleFillStep(xCenter, yCenter, x, y, color, width);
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

void Gui_Draw_Char(uint16_t x, uint16_t y, uint8_t c, const GuiFont *font, uint16_t background,
                   uint16_t foreground) {
  if (font == nullptr || outsideArea(x, y)) return;
  const uint8_t *glyph = nullptr;
  if (c >= kFirstGlyphCode && c <= kLastGlyphCode) {
    const size_t glyphBytes = static_cast<size_t>(bytesPerGlyphRow(font->width)) * font->height;
    glyph = font->table + (c - kFirstGlyphCode) * glyphBytes;
  }
  drawGlyph(x, y, glyph, *font, background, foreground);
}

void Gui_Draw_Str(uint16_t xStart, uint16_t yStart, const char *text, const GuiFont *font,
                  uint16_t background, uint16_t foreground) {
  if (text == nullptr || font == nullptr) return;
  uint16_t x = xStart;
  uint16_t y = yStart;
  for (const char *p = text; *p != '\0'; ++p) {
    // The sums are compared at full width; only the stored position wraps.
    if (uint32_t{x} + font->width > Image.width) {
      x = xStart;
      y = static_cast<uint16_t>(y + font->height);
    }
    if (uint32_t{y} + font->height > Image.height) {
      y = yStart;
      x = static_cast<uint16_t>(x + font->width);
    }
    Gui_Draw_Char(x, y, static_cast<uint8_t>(*p), font, background, foreground);
    x = static_cast<uint16_t>(x + font->width);
  }
}

void Gui_Draw_Num(uint16_t x, uint16_t y, int32_t number, const GuiFont *font, uint16_t background,
                  uint16_t foreground) {
  if (outsideArea(x, y)) return;
  // Sign, ten digits of the largest magnitude, terminator.
  char text[12];
  char *p = text + sizeof text;
  *--p = '\0';
  // Unsigned so that the magnitude of INT32_MIN is representable.
  uint32_t magnitude = static_cast<uint32_t>(number);
  if (number < 0) magnitude = 0u - magnitude;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) *--p = '-';
  Gui_Draw_Str(x, y, p, font, background, foreground);
}

void Gui_draw_time(uint16_t xStart, uint16_t yStart, const GuiTime *time, const GuiFont *font,
                   uint16_t background, uint16_t foreground) {
  if (time == nullptr || font == nullptr) return;
  static constexpr char kDigits[] = "0123456789";
  // A field of 100 or more shows its last two digits, like a two-digit display.
  auto tens = [](uint8_t value) { return kDigits[value / 10 % 10]; };
  auto units = [](uint8_t value) { return kDigits[value % 10]; };
  const uint16_t d = font->width;
  struct Cell {
    uint16_t offset;
    char glyph;
  };
  const Cell cells[] = {
      {0, tens(time->hour)},
      {d, units(time->hour)},
      {static_cast<uint16_t>(d + d / 4 + d / 2), ':'},
      {static_cast<uint16_t>(2 * d + d / 2), tens(time->minute)},
      {static_cast<uint16_t>(3 * d + d / 2), units(time->minute)},
      {static_cast<uint16_t>(4 * d + d / 2 - d / 4), ':'},
      {static_cast<uint16_t>(5 * d), tens(time->second)},
      {static_cast<uint16_t>(6 * d), units(time->second)},
  };
  for (const Cell &cell : cells) {
    Gui_Draw_Char(static_cast<uint16_t>(xStart + cell.offset), yStart,
                  static_cast<uint8_t>(cell.glyph), font, background, foreground);
  }
}
