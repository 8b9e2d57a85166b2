/*
 * Draws pixels, shapes, text, numbers and clock times into the frame buffer that the global record
 * Image describes. Image_Init fills the record first; later calls read it as they run, so a new
 * buffer, rotation or mirror affects only what is drawn afterwards. Single pixels use a kept
 * placement that is renewed once it no longer matches the record, and larger shapes go to the
 * drawing helpers. The text calls share one glyph writer type: a number becomes a string, a time
 * becomes separate characters.
 */
#include "epd_gui.h"

#include <string.h>

#include "drawing/gui_circle.h"
#include "drawing/gui_dots.h"
#include "drawing/gui_fill.h"
#include "drawing/gui_glyph.h"
#include "drawing/gui_line.h"
#include "driver/epd_report_record.h"

using namespace drawing;

// Zeroed at program start, so buffer is null until Image_Init or Gui_SelectImage sets it.
GuiImage Image;

namespace {

constexpr const char kCircleCentreOutside[] = "ERR:circle center point out of screen area!\r";

// The fixed calls draw into the global record.
bool outsideArea(uint16_t x, uint16_t y) { return !insideArea(Image, x, y); }

// Out of line, so that placing by the placement as it was keeps to few
// registers.
[[gnu::noinline]] void refreshAndSetPixel(uint16_t x, uint16_t y, uint16_t color) {
  // The refresh has to come first: setKeptPixel works from the kept placement, which is stale when
  // this is called.
  RecordPlacement::refresh(Image);
  setKeptPixel(RecordPlacement::kept(), x, y, color);
}

// Dots larger than a pixel, out of line, so that Gui_Draw_Point saves no
// registers on its way to a pixel.
[[gnu::noinline]] void drawSquareDot(uint16_t x, uint16_t y, uint16_t color, uint32_t size,
                                     uint32_t style) {
  // A false result hands the dot to the general drawing, as a block one position wide and one
  // high.
  if (!drawSmallDot(Image, color, x, y, size, style)) {
    drawDots(Image, color, single(x), single(y), size, style);
  }
}

}  // namespace

// Width and height are those of the memory, before rotation. The colour is only stored and no
// pixel is written, so the buffer keeps its old contents until Gui_Clear or a drawing call.
void Image_Init(uint8_t *buffer, uint16_t width, uint16_t height, uint16_t rotate, uint16_t color) {
  Image.buffer = buffer;
  Image.memWidth = width;
  Image.memHeight = height;
  Image.color = color;
  // Rounded up to whole bytes: a width of 122 takes 15 + 1 = 16 bytes, the last holding 2 pixels,
  // and 128 takes 16 as well.
  Image.bytesPerRow = static_cast<uint16_t>(width % 8 == 0 ? width / 8 : width / 8 + 1);
  Image.rowCount = height;
  Image.rotate = rotate;
  Image.mirror = EPD_MIRROR_X;
  // A quarter turn swaps the sides: memory of 128 x 250 at 90 degrees gives a drawing area 250
  // wide and 128 high.
  const bool upright = rotate == EPD_ROTATE_0 || rotate == EPD_ROTATE_180;
  Image.width = upright ? width : height;
  Image.height = upright ? height : width;
}

// Only the pointer changes, so the new buffer must have the size and layout the record already
// describes.
void Gui_SelectImage(uint8_t *buffer) { Image.buffer = buffer; }

void Gui_SetRotate(uint16_t rotate) {
  // Any other angle leaves the rotation as it was.
  if (rotate == EPD_ROTATE_0 || rotate == EPD_ROTATE_90 || rotate == EPD_ROTATE_180 ||
      rotate == EPD_ROTATE_270) {
    Image.rotate = rotate;
  }
}

void Gui_SetMirror(uint8_t mirror) {
  if (mirror <= EPD_MIRROR_BOTH) Image.mirror = mirror;
}

// The usual path is one check and one write. Only a pixel that finds the placement out of date
// pays for the refresh.
void Gui_SetPixel(uint16_t x, uint16_t y, uint16_t color) {
  if (RecordPlacement::current(Image)) {
    setKeptPixel(RecordPlacement::kept(), x, y, color);
  } else {
    refreshAndSetPixel(x, y, color);
  }
}

void Gui_Clear(uint16_t color) {
  if (Image.buffer == nullptr) return;
  // Fills bytes, not pixels, so the low byte of color is a pattern of eight pixels: 0xFF is all
  // white, 0x0F four black and four white. The padding bits at the end of each row are filled too.
  memset(Image.buffer, color & 0xFF, static_cast<size_t>(Image.bytesPerRow) * Image.rowCount);
}

void Gui_ClearWindows(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd,
                      uint16_t color) {
  // An empty or reversed window draws nothing. The check also keeps the inclusive ends below from
  // falling under their starts: x from 10 to 20 fills columns 10 to 19.
  if (xStart >= xEnd || yStart >= yEnd) return;
  Painter(Image, color).fill({xStart, xEnd - 1}, {yStart, yEnd - 1});
}

void Gui_DrawBitMap(const uint8_t *picture) {
  if (Image.buffer == nullptr || picture == nullptr) return;
  // Copied byte for byte, so rotation and mirror play no part and the picture must already be in
  // the buffer's layout.
  memcpy(Image.buffer, picture, static_cast<size_t>(Image.bytesPerRow) * Image.rowCount);
}

void Gui_Draw_Point(uint16_t x, uint16_t y, uint16_t color, uint32_t size, uint32_t style) {
  if (size == 1) {
    // Either style: the pixel up and left of the position.
    if (!outsideArea(x, y)) {
      // Position (1, 1) is pixel (0, 0). A coordinate of 0 wraps to 65535, which is outside any
      // area and is dropped by Gui_SetPixel.
      Gui_SetPixel(static_cast<uint16_t>(x - 1), static_cast<uint16_t>(y - 1), color);
    }
    return;
  }
  drawSquareDot(x, y, color, size, style);
}

void Gui_Draw_Line(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
                   uint32_t width, uint32_t style) {
  drawLine(Image, {xStart, yStart, xEnd, yEnd}, color, width, style);
}

void Gui_Draw_Rectangle(uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd,
                        uint16_t color, uint32_t fill, uint32_t width) {
  // A corner outside the area drops the whole rectangle; it is not clipped.
  if (outsideArea(xStart, yStart) || outsideArea(xEnd, yEnd)) return;
  if (fill == EPD_FILLED) {
    // One solid line per row from yStart up to yEnd: together, one block of dots.
    if (yStart < yEnd) {
      // The row yEnd itself gets no dots: y from 10 to 20 gives dot rows 10 to 19, and equal ends
      // give none.
      drawDots(Image, color, between(xStart, xEnd), {yStart, yEnd - 1}, width, EPD_DOT_CENTRED);
    }
    return;
  }
  const Range xs = between(xStart, xEnd);
  const Range ys = between(yStart, yEnd);
  if (width == 1) {
    // The four sides' pixels, up and left of their dots, all kept: a border.
    const Painter painter(Image, color);
    // Taken only when no side needs clipping. Corners (1, 1) and (20, 10) give a border over
    // pixels 0 to 19 and 0 to 9; a corner at 0 would need pixel -1 and goes to the four lines
    // below.
    if (xs.first >= 1 && xs.last <= painter.lastX() + 1 && ys.first >= 1 &&
        ys.last <= painter.lastY() + 1) {
      painter.outline({xs.first - 1, xs.last - 1}, {ys.first - 1, ys.last - 1});
      return;
    }
  }
  drawLine(Image, {xStart, yStart, xEnd, yStart}, color, width, EPD_LINE_SOLID);
  drawLine(Image, {xStart, yStart, xStart, yEnd}, color, width, EPD_LINE_SOLID);
  drawLine(Image, {xEnd, yStart, xEnd, yEnd}, color, width, EPD_LINE_SOLID);
  drawLine(Image, {xStart, yEnd, xEnd, yEnd}, color, width, EPD_LINE_SOLID);
}

void Gui_Draw_Circle(uint16_t xCenter, uint16_t yCenter, uint16_t radius, uint16_t color,
                     uint32_t fill, uint32_t width) {
  if (outsideArea(xCenter, yCenter)) {
    driver::consoleLine(kCircleCentreOutside);
    return;
  }
  // Other fill values draw nothing, whereas Gui_Draw_Rectangle takes everything but EPD_FILLED as
  // an outline.
  if (fill == EPD_OUTLINE) {
    drawCircleOutline(Image, xCenter, yCenter, radius, color, width);
  } else if (fill == EPD_FILLED) {
    drawFilledCircle(Image, xCenter, yCenter, radius, color, width);
  }
}

void Gui_Draw_Char(uint16_t x, uint16_t y, uint8_t c, const GuiFont *font, uint16_t background,
                   uint16_t foreground) {
  if (font == nullptr || outsideArea(x, y)) return;
  GlyphWriter(Image, *font, background, foreground).draw(x, y, asciiGlyph(*font, c));
}

void Gui_Draw_Str(uint16_t xStart, uint16_t yStart, const char *text, const GuiFont *font,
                  uint16_t background, uint16_t foreground) {
  if (text == nullptr || font == nullptr) return;
  // Gui_Draw_Char for each character, with the placement worked out once.
  const GlyphWriter glyphs(Image, *font, background, foreground);
  TextCursor cursor(Image, xStart, yStart, *font);
  for (const char *p = text; *p != '\0'; ++p) {
    // The cell is settled before its position is read. The cursor advances even past a character
    // that was not drawn, so the following ones keep their places.
    cursor.placeCell();
    if (!outsideArea(cursor.x(), cursor.y())) {
      glyphs.draw(cursor.x(), cursor.y(), asciiGlyph(*font, static_cast<uint8_t>(*p)));
    }
    cursor.advance();
  }
}

void Gui_Draw_Num(uint16_t x, uint16_t y, int32_t number, const GuiFont *font, uint16_t background,
                  uint16_t foreground) {
  if (outsideArea(x, y)) return;
  // Sign, ten digits of the largest magnitude, terminator.
  char text[12];
  // Digits come out lowest first, so the text is built backwards from its end: -42 stores 2, then
  // 4, then the sign, and p is left at the start of the string.
  char *p = text + sizeof text;
  *--p = '\0';
  // Unsigned so that the magnitude of INT32_MIN is representable.
  uint32_t magnitude = static_cast<uint32_t>(number);
  // Subtraction modulo 2^32: -5 reads as 4294967291 unsigned, and 0 minus that is 5.
  if (number < 0) magnitude = 0u - magnitude;
  // The body runs at least once, so that 0 is drawn as one digit.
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
  // For a font 16 wide the offsets are 0, 16, 28, 40, 56, 68, 80 and 96. The colons' cells overlap
  // their neighbours, so the order counts: with a painted background, a later cell covers the edge
  // of the one before it.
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
    // Each character has its own area check, so one that starts outside is left out while the
    // others still appear.
    Gui_Draw_Char(static_cast<uint16_t>(xStart + cell.offset), yStart,
                  static_cast<uint8_t>(cell.glyph), font, background, foreground);
  }
}
