// Where a drawing pixel lands in the buffer, and writing pixels there one at a
// time or a rectangle at a time.
#ifndef GUI_FILL_H
#define GUI_FILL_H

#include <stddef.h>
#include <stdint.h>

#include "epd_gui.h"

namespace gui {

// Drawing coordinates are 16-bit: sums and differences wrap modulo this.
constexpr int64_t kCoordinateRange = 65536;

// Drawing coordinates first ... last before they wrap (first <= last): c
// stands for c modulo 65536, as Gui_SetPixel's 16-bit arithmetic reads it.
struct Range {
  int64_t first;
  int64_t last;
};

inline bool withinCoordinates(Range r) { return r.first >= 0 && r.last < kCoordinateRange; }

// The parts that r lands on once wrapped, each within 0 ... 65535: one, or two
// where it crosses the wrap. Returns their number.
int wrappedParts(Range r, Range parts[2]);

// How the record's rotation and mirror place a drawing pixel in the buffer:
// the one rule, for Gui_SetPixel, the shapes and the text alike. Rotating, then
// mirroring, only chooses which drawing axis each buffer axis takes and which
// way it reads it, because reading an axis backwards twice in 16-bit
// arithmetic reads it forwards.
struct Placement {
  bool xSelectsRow;  // drawing x picks the buffer row, drawing y the column
  bool reverseColumns;
  bool reverseRows;
  // The largest drawing x and y kept, -1 for none: a pixel is kept where it
  // passes the area test and lands inside the buffer. Read backwards in 16
  // bits, extent - 1 - c lands inside the extent for exactly the c that do.
  int32_t lastX;
  int32_t lastY;
};

// The record's placement as it stands. Inline, so that one pixel placed costs
// no more than the checks it stands for.
inline Placement placement() {
  Placement p{false, false, false, -1, -1};
  switch (Image.rotate) {
    case EPD_ROTATE_0:
      break;
    case EPD_ROTATE_90:
      p.xSelectsRow = p.reverseColumns = true;
      break;
    case EPD_ROTATE_180:
      p.reverseColumns = p.reverseRows = true;
      break;
    case EPD_ROTATE_270:
      p.xSelectsRow = p.reverseRows = true;
      break;
    default:
      return p;
  }
  const uint16_t mirror = Image.mirror;
  if (Image.buffer == nullptr || mirror > EPD_MIRROR_BOTH) return p;
  if (mirror & EPD_MIRROR_X) p.reverseColumns = !p.reverseColumns;
  if (mirror & EPD_MIRROR_Y) p.reverseRows = !p.reverseRows;
  const int32_t xExtent = p.xSelectsRow ? Image.memHeight : Image.memWidth;
  const int32_t yExtent = p.xSelectsRow ? Image.memWidth : Image.memHeight;
  p.lastX = xExtent - 1 < Image.width ? xExtent - 1 : Image.width;
  p.lastY = yExtent - 1 < Image.height ? yExtent - 1 : Image.height;
  return p;
}

// Writes pixels of one colour through the placement: Gui_SetPixel is one
// pixel through a Painter, and shapes fill rectangles through one.
class Painter {
 public:
  explicit Painter(uint16_t color)
      : place_(placement()), buffer_(Image.buffer), ink_(color == EPD_BLACK ? 0x00 : 0xFF) {}

  void pixel(uint16_t x, uint16_t y) const {
    if (x > place_.lastX || y > place_.lastY) return;
    const uint16_t column = bufferColumn(place_.xSelectsRow ? y : x);
    const uint16_t row = bufferRow(place_.xSelectsRow ? x : y);
    put(buffer_[column / 8 + static_cast<size_t>(row) * stride_],
        static_cast<uint8_t>(0x80 >> (column % 8)));
  }

  // Every pixel of xs x ys that pixel() would write.
  void fill(Range xs, Range ys) const {
    if (withinCoordinates(xs) && withinCoordinates(ys)) {
      fillInside(xs, ys);
    } else {
      fillWrapped(xs, ys);
    }
  }

  // Whether a drawing column is a buffer row (rotations 90 and 270), so that
  // shapes are best cut into columns.
  bool columnsAreBufferRows() const { return place_.xSelectsRow; }

 private:
  uint16_t bufferColumn(uint16_t c) const {
    return place_.reverseColumns ? static_cast<uint16_t>(memWidth_ - 1 - c) : c;
  }
  uint16_t bufferRow(uint16_t r) const {
    return place_.reverseRows ? static_cast<uint16_t>(memHeight_ - 1 - r) : r;
  }
  void put(uint8_t &byte, uint8_t bits) const {
    byte = static_cast<uint8_t>((byte & ~bits) | (bits & ink_));
  }
  void fillInside(Range xs, Range ys) const;
  void fillWrapped(Range xs, Range ys) const;
  void fillBufferBlock(uint32_t firstRow, uint32_t lastRow, uint32_t firstColumn,
                       uint32_t lastColumn) const;

  Placement place_;
  uint8_t *buffer_;
  uint8_t ink_;  // each bit as the colour writes it
  uint16_t memWidth_ = Image.memWidth;
  uint16_t memHeight_ = Image.memHeight;
  size_t stride_ = Image.bytesPerRow;
};

}  // namespace gui

#endif
