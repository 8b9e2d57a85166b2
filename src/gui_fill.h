// Filling rectangles of drawing coordinates straight in the buffer: clipped
// once to what Gui_SetPixel would keep, mapped once through rotation and
// mirror, then written a buffer row at a time.
#ifndef GUI_FILL_H
#define GUI_FILL_H

#include <stdint.h>

namespace gui {

// An inclusive range of coordinates that does not wrap.
struct Span {
  uint32_t first;
  uint32_t last;
};

// Sets every pixel of xs x ys to `color`: exactly the pixels that calling
// Gui_SetPixel on each of them would change.
void fillArea(Span xs, Span ys, uint16_t color);

// Whether a drawing column lands in one buffer row (rotations 90 and 270), so
// that shapes can be cut into columns rather than rows.
bool columnsAreBufferRows();

}  // namespace gui

#endif
