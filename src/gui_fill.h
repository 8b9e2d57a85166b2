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

// Writes pixels of one colour through the record's rotation and mirror as they
// stand. This is the one placement rule: Gui_SetPixel is one pixel through a
// Painter, and shapes and text fill rectangles through one. Rotating, then
// mirroring, only chooses which drawing axis each buffer axis takes and which
// way it reads it, because reading an axis backwards twice in 16-bit
// arithmetic reads it forwards.
class Painter {
 public:
  // Inline, so that a painter made for one pixel costs no more than the checks
  // it stands for.
  explicit Painter(uint16_t color) : buffer_(Image.buffer), ink_(color == EPD_BLACK ? 0x00 : 0xFF) {
    uint8_t placement;
    switch (Image.rotate) {
      case EPD_ROTATE_0:
        placement = 0;
        break;
      case EPD_ROTATE_90:
        placement = kXSelectsRow | kReverseColumns;
        break;
      case EPD_ROTATE_180:
        placement = kReverseColumns | kReverseRows;
        break;
      case EPD_ROTATE_270:
        placement = kXSelectsRow | kReverseRows;
        break;
      default:
        return;
    }
    const uint16_t mirror = Image.mirror;
    if (buffer_ == nullptr || mirror > EPD_MIRROR_BOTH) return;
    if (mirror & EPD_MIRROR_X) placement ^= kReverseColumns;
    if (mirror & EPD_MIRROR_Y) placement ^= kReverseRows;
    placement_ = placement;
    // Gui_SetPixel keeps a pixel that passes the area test and lands inside the
    // buffer. Read backwards in 16 bits, extent - 1 - c lands inside the extent
    // for exactly the c that do, so that is every x and y up to these.
    const int32_t xExtent = xSelectsRow() ? memHeight_ : memWidth_;
    const int32_t yExtent = xSelectsRow() ? memWidth_ : memHeight_;
    lastX_ = xExtent - 1 < Image.width ? xExtent - 1 : Image.width;
    lastY_ = yExtent - 1 < Image.height ? yExtent - 1 : Image.height;
  }

  void pixel(uint16_t x, uint16_t y) const {
    if (x > lastX_ || y > lastY_) return;
    const uint16_t column = bufferColumn(xSelectsRow() ? y : x);
    const uint16_t row = bufferRow(xSelectsRow() ? x : y);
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
  bool columnsAreBufferRows() const { return xSelectsRow(); }

 private:
  // How rotation and mirror place a pixel: each buffer axis takes one drawing
  // axis, read forwards or backwards.
  static constexpr uint8_t kXSelectsRow = 1;  // drawing x picks the buffer row
  static constexpr uint8_t kReverseColumns = 2;
  static constexpr uint8_t kReverseRows = 4;

  bool xSelectsRow() const { return placement_ & kXSelectsRow; }
  uint16_t bufferColumn(uint16_t c) const {
    return placement_ & kReverseColumns ? static_cast<uint16_t>(memWidth_ - 1 - c) : c;
  }
  uint16_t bufferRow(uint16_t r) const {
    return placement_ & kReverseRows ? static_cast<uint16_t>(memHeight_ - 1 - r) : r;
  }
  void put(uint8_t &byte, uint8_t bits) const {
    byte = static_cast<uint8_t>((byte & ~bits) | (bits & ink_));
  }
  void fillInside(Range xs, Range ys) const;
  void fillWrapped(Range xs, Range ys) const;
  void fillBufferBlock(uint32_t firstRow, uint32_t lastRow, uint32_t firstColumn,
                       uint32_t lastColumn) const;

  uint8_t *buffer_;
  uint8_t ink_;  // each bit as the colour writes it
  uint8_t placement_ = 0;
  // The largest drawing x and y kept; -1 for a rotation or mirror mode that
  // Gui_SetPixel does not know, which drops every pixel.
  int32_t lastX_ = -1;
  int32_t lastY_ = -1;
  uint16_t memWidth_ = Image.memWidth;
  uint16_t memHeight_ = Image.memHeight;
  size_t stride_ = Image.bytesPerRow;
};

}  // namespace gui

#endif
