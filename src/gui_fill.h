// Filling rectangles of drawing coordinates straight in the buffer: clipped
// once to what Gui_SetPixel would keep, mapped once through rotation and
// mirror, then written a buffer row at a time.
#ifndef GUI_FILL_H
#define GUI_FILL_H

#include <stddef.h>
#include <stdint.h>

#include "epd_gui.h"

namespace gui {

// An inclusive range of coordinates that does not wrap.
struct Span {
  uint32_t first;
  uint32_t last;
};

// Sets every pixel of xs x ys to `color`: exactly the pixels that calling
// Gui_SetPixel on each of them would change.
void fillArea(Span xs, Span ys, uint16_t color);

// How Gui_SetPixel's rotation and mirror steps place a drawing pixel: each
// buffer axis takes one drawing axis, read forwards or backwards. Reading
// backwards twice is reading forwards, as 16-bit arithmetic makes it.
struct Frame {
  bool xSelectsRow;  // drawing x picks the buffer row, drawing y the column
  bool reverseColumns;
  bool reverseRows;
  // The largest drawing x and y that Gui_SetPixel keeps, -1 for none. Read
  // backwards, extent - 1 - c is inside the extent for exactly the c that are,
  // so what is kept is 0 ... min(area limit, extent - 1) on each axis.
  int32_t lastX;
  int32_t lastY;
};

// The record's frame as it stands. Inline: returned through memory, the
// struct would cost more than working it out.
inline Frame frame() {
  Frame f{false, false, false, -1, -1};
  if (Image.buffer == nullptr) return f;
  switch (Image.rotate) {
    case EPD_ROTATE_0:
      break;
    case EPD_ROTATE_90:
      f.xSelectsRow = true;
      f.reverseColumns = true;
      break;
    case EPD_ROTATE_180:
      f.reverseColumns = true;
      f.reverseRows = true;
      break;
    case EPD_ROTATE_270:
      f.xSelectsRow = true;
      f.reverseRows = true;
      break;
    default:
      return f;
  }
  switch (Image.mirror) {
    case EPD_MIRROR_NONE:
      break;
    case EPD_MIRROR_X:
      f.reverseColumns = !f.reverseColumns;
      break;
    case EPD_MIRROR_Y:
      f.reverseRows = !f.reverseRows;
      break;
    case EPD_MIRROR_BOTH:
      f.reverseColumns = !f.reverseColumns;
      f.reverseRows = !f.reverseRows;
      break;
    default:
      return f;
  }
  const int32_t xExtent = f.xSelectsRow ? Image.memHeight : Image.memWidth;
  const int32_t yExtent = f.xSelectsRow ? Image.memWidth : Image.memHeight;
  f.lastX = xExtent - 1 < Image.width ? xExtent - 1 : Image.width;
  f.lastY = yExtent - 1 < Image.height ? yExtent - 1 : Image.height;
  return f;
}

// Whether a drawing column lands in one buffer row (rotations 90 and 270), so
// that shapes can be cut into columns rather than rows.
bool columnsAreBufferRows();

// Gui_SetPixel for many pixels of one colour, with the record's rotation,
// mirror and extents read once.
class PixelWriter {
 public:
  // Built here, not in a source file, so that the compiler sees that the
  // buffer writes cannot reach the writer's fields and keeps them in registers.
  explicit PixelWriter(uint16_t color)
      : buffer_(Image.buffer), stride_(Image.bytesPerRow), clear_(color == EPD_BLACK) {
    const Frame f = frame();
    lastX_ = f.lastX;
    lastY_ = f.lastY;
    const int32_t columnStep = f.reverseColumns ? -1 : 1;
    const int32_t rowStep = f.reverseRows ? -1 : 1;
    columnBase_ = f.reverseColumns ? Image.memWidth - 1 : 0;
    rowBase_ = f.reverseRows ? Image.memHeight - 1 : 0;
    columnFromX_ = f.xSelectsRow ? 0 : columnStep;
    columnFromY_ = f.xSelectsRow ? columnStep : 0;
    rowFromX_ = f.xSelectsRow ? rowStep : 0;
    rowFromY_ = f.xSelectsRow ? 0 : rowStep;
  }

  void set(uint16_t x, uint16_t y) const {
    if (x > lastX_ || y > lastY_) return;
    const uint32_t column =
        static_cast<uint32_t>(columnBase_ + columnFromX_ * x + columnFromY_ * y);
    const uint32_t row = static_cast<uint32_t>(rowBase_ + rowFromX_ * x + rowFromY_ * y);
    uint8_t &byte = buffer_[column / 8 + static_cast<size_t>(row) * stride_];
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
    byte = static_cast<uint8_t>(clear_ ? byte & ~bit : byte | bit);
  }

 private:
  uint8_t *buffer_;
  size_t stride_;
  bool clear_;
  int32_t lastX_;
  int32_t lastY_;
  // Buffer column and row as base + from-x * x + from-y * y.
  int32_t columnBase_;
  int32_t columnFromX_;
  int32_t columnFromY_;
  int32_t rowBase_;
  int32_t rowFromX_;
  int32_t rowFromY_;
};

}  // namespace gui

#endif
