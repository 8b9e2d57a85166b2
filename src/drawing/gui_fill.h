// Where a drawing pixel lands in the buffer, and writing pixels there one at a
// time or a rectangle at a time.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "epd_gui_image.h"

namespace drawing {

// A word whose most significant byte comes first, as memcpy sees it: the
// buffer's lowest column is a byte's most significant bit.
inline uint64_t inMemoryOrder(uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return __builtin_bswap64(word);
#else
  return word;
#endif
}

// Drawing coordinates are 16-bit: sums and differences wrap modulo this.
constexpr int64_t kCoordinateRange = 65536;

// Drawing coordinates first ... last, unwrapped: c stands for c modulo 65536,
// as Gui_SetPixel's 16-bit arithmetic reads it. Empty where last < first.
struct Range {
  int64_t first;
  int64_t last;
};

// The parts of r that land on 0 ... last once wrapped: none, one, or two
// where it crosses the wrap. Returns their number. keptParts does the same,
// without a call where r does not wrap.
int keptWrappedParts(Range r, int32_t last, Range parts[2]);
inline int keptParts(Range r, int32_t last, Range parts[2]) {
  if (r.first < 0 || r.last >= kCoordinateRange) return keptWrappedParts(r, last, parts);
  if (r.last < r.first || r.first > last) return 0;
  parts[0] = {r.first, r.last < last ? r.last : last};
  return 1;
}

// How a record's rotation and mirror place a drawing pixel in the buffer:
// the one rule, for Gui_SetPixel, the shapes and the text alike. Rotating, then
// mirroring, only chooses which drawing axis each buffer axis takes and which
// way it reads it, because reading an axis backwards twice in 16-bit
// arithmetic reads it forwards.
class Placement {
 public:
  // The target's placement as it stands.
  explicit Placement(const GuiImage &target)
      : memWidth_(target.memWidth),
        memHeight_(target.memHeight),
        buffer_(target.buffer),
        stride_(target.bytesPerRow) {
    const uint16_t mirror = target.mirror;
    if (mirror > EPD_MIRROR_BOTH || target.buffer == nullptr) return;
    const uint16_t r = target.rotate;
    const uint8_t rotation = r == EPD_ROTATE_0     ? kKnown
                             : r == EPD_ROTATE_90  ? kKnown | kXSelectsRow | kReverseColumns
                             : r == EPD_ROTATE_180 ? kKnown | kReverseColumns | kReverseRows
                             : r == EPD_ROTATE_270 ? kKnown | kXSelectsRow | kReverseRows
                                                   : 0;
    if (rotation == 0) return;
    // Each mirror reverses one more axis: x the columns, y the rows.
    code_ = static_cast<uint8_t>(rotation ^ (mirror << kMirrorShift));
    lastX_ = lastKept(target.width, xSelectsRow() ? memHeight_ : memWidth_);
    lastY_ = lastKept(target.height, xSelectsRow() ? memWidth_ : memHeight_);
    xStep_ = static_cast<int32_t>(axisStep(xSelectsRow()));
    yStep_ = static_cast<int32_t>(axisStep(!xSelectsRow()));
    origin_ = (reverseRows() ? (memHeight_ - int64_t{1}) * bitsPerRow() : 0) +
              (reverseColumns() ? memWidth_ - int64_t{1} : 0);
  }

  // No buffer, as the record starts: nothing is kept.
  struct NoBuffer {};
  constexpr explicit Placement(NoBuffer)
      : memWidth_(0), memHeight_(0), buffer_(nullptr), stride_(0) {}

  // A rotation and a mirror mode that Gui_SetPixel knows, and a buffer.
  bool known() const { return code_ & kKnown; }
  // Drawing x picks the buffer row, drawing y the column: rotations 90, 270.
  bool xSelectsRow() const { return code_ & kXSelectsRow; }
  bool reverseColumns() const { return code_ & kReverseColumns; }
  bool reverseRows() const { return code_ & kReverseRows; }
  uint16_t memWidth() const { return memWidth_; }
  uint16_t memHeight() const { return memHeight_; }
  uint8_t *buffer() const { return buffer_; }
  size_t stride() const { return stride_; }

  // In 16 bits: a coordinate read backwards from past the extent wraps and
  // lands past it.
  uint16_t column(uint16_t x, uint16_t y) const {
    const uint16_t c = xSelectsRow() ? y : x;
    return reverseColumns() ? static_cast<uint16_t>(memWidth_ - 1 - c) : c;
  }
  uint16_t row(uint16_t x, uint16_t y) const {
    const uint16_t r = xSelectsRow() ? x : y;
    return reverseRows() ? static_cast<uint16_t>(memHeight_ - 1 - r) : r;
  }

  // The largest drawing x and y kept, -1 for none. A pixel is kept where it
  // passes the area test and lands inside the buffer; read backwards,
  // extent - 1 - c lands inside the extent for exactly the c that do.
  int32_t lastX() const { return lastX_; }
  int32_t lastY() const { return lastY_; }

  // A kept pixel's place as one number: its bit counted from the buffer's
  // first. Inside the extents reading an axis backwards does not wrap, so
  // the place is the origin's plus one fixed step per drawing x and one per
  // y, whatever the rotation and mirror: no test on them per pixel, and walks
  // step places instead of placing every pixel.
  int64_t keptPlace(uint32_t x, uint32_t y) const {
    return origin_ + int64_t{x} * xStep_ + int64_t{y} * yStep_;
  }
  int64_t xStep() const { return xStep_; }
  int64_t yStep() const { return yStep_; }

 private:
  static constexpr uint8_t kKnown = 1;
  static constexpr uint8_t kXSelectsRow = 2;
  static constexpr int kMirrorShift = 2;
  static constexpr uint8_t kReverseColumns = EPD_MIRROR_X << kMirrorShift;
  static constexpr uint8_t kReverseRows = EPD_MIRROR_Y << kMirrorShift;

  int32_t lastKept(uint16_t areaLimit, int32_t extent) const {
    return extent - 1 < areaLimit ? extent - 1 : areaLimit;
  }
  int64_t bitsPerRow() const { return static_cast<int64_t>(stride_) * 8; }
  // A drawing axis's step in places: along buffer rows, one row's bits; along
  // a row, one bit; backwards where the axis is read backwards.
  int64_t axisStep(bool alongRows) const {
    return alongRows ? (reverseRows() ? -bitsPerRow() : bitsPerRow()) : (reverseColumns() ? -1 : 1);
  }

  uint8_t code_ = 0;
  uint16_t memWidth_;
  uint16_t memHeight_;
  // What Gui_SetPixel reads first, so that with the record's key they fill
  // one cache line.
  int32_t lastX_ = -1;
  int32_t lastY_ = -1;
  int32_t xStep_ = 0;  // at most a row's bits, 8 * 8192
  int32_t yStep_ = 0;
  uint8_t *buffer_;
  int64_t origin_ = 0;
  size_t stride_;
};

// The placement of the target drawn into last, worked out again only when one
// of the fields it reads has changed: drawing calls come by the thousand
// under one placement, and comparing the fields costs less than working it
// out. The fields are the key, not the record's address, so any record with
// the same fields has the same placement. Hidden from outside the library, so
// that its fields are reached without an indirection.
class [[gnu::visibility("hidden")]] RecordPlacement {
 public:
  // Whether the target's fields are as they were when it was worked out.
  // Read a word at a time: copied at once through a reference, they would go
  // through the stack.
  static bool current(const GuiImage &target) {
    const unsigned char *fields = reinterpret_cast<const unsigned char *>(&target);
    uint64_t words[kKeyWords] = {};
    memcpy(&words[0], fields, sizeof(uint64_t));
    memcpy(&words[1], fields + sizeof(uint64_t), sizeof(uint64_t));
    memcpy(&words[2], fields + 2 * sizeof(uint64_t), kKeyBytes - 2 * sizeof(uint64_t));
    const uint64_t *key = kept_.key;
    return ((words[0] ^ key[0]) | (words[1] ^ key[1]) | (words[2] ^ key[2])) == 0;
  }
  // As it was worked out last.
  static const Placement &kept() { return kept_.placement; }
  static void refresh(const GuiImage &target);

 private:
  // The buffer and the fields from width to bytesPerRow, as three words
  // (24 bytes with 64-bit pointers, 20 and zeros after them with 32-bit ones).
  static constexpr size_t kKeyBytes = offsetof(GuiImage, bytesPerRow) + sizeof(uint16_t);
  static constexpr int kKeyWords = 3;
  static_assert(kKeyBytes > 2 * sizeof(uint64_t) && kKeyBytes <= kKeyWords * sizeof(uint64_t),
                "the key ends with bytesPerRow, in its third word");

  // Side by side, on one cache line with the placement's first fields.
  struct alignas(64) Kept {
    uint64_t key[kKeyWords];
    Placement placement;
  };
  static Kept kept_;
};

inline const Placement &recordPlacement(const GuiImage &target) {
  if (!RecordPlacement::current(target)) RecordPlacement::refresh(target);
  return RecordPlacement::kept();
}

// Sets the given bits of a byte white, or clears them, as `ink` (0xFF for
// white, 0 for black) says.
inline void putBits(uint8_t &byte, uint8_t bits, uint8_t ink) {
  byte = static_cast<uint8_t>((byte & ~bits) | (bits & ink));
}

inline uint8_t inkOf(uint16_t color) { return color == EPD_BLACK ? 0x00 : 0xFF; }

// Sets the pixel at a place, as Placement::keptPlace numbers them.
inline void putAtPlace(uint8_t *buffer, int64_t place, uint8_t ink) {
  putBits(buffer[place >> 3], static_cast<uint8_t>(0x80 >> (place & 7)), ink);
}

// As Gui_SetPixel, by a placement worked out for the record drawn into.
inline void setKeptPixel(const Placement &place, uint16_t x, uint16_t y, uint16_t color) {
  if (x > place.lastX() || y > place.lastY()) return;
  putAtPlace(place.buffer(), place.keptPlace(x, y), inkOf(color));
}

// Writes many pixels of one colour through the placement, its checks worked
// out once: pixel by pixel, or a rectangle at a time.
class Painter {
 public:
  Painter(const GuiImage &target, uint16_t color)
      : place_(recordPlacement(target)), ink_(inkOf(color)) {}

  // As Gui_SetPixel.
  void pixel(uint16_t x, uint16_t y) const {
    if (x > place_.lastX() || y > place_.lastY()) return;
    putAtPlace(place_.buffer(), place_.keptPlace(x, y), ink_);
  }

  // Every pixel of xs x ys that pixel() would write, each once.
  void fill(Range xs, Range ys) const {
    if (xs.last < xs.first || ys.last < ys.first) return;
    if (xs.first >= 0 && xs.last < kCoordinateRange && ys.first >= 0 &&
        ys.last < kCoordinateRange) {
      fillInside(xs, ys);
    } else {
      fillWrapped(xs, ys);
    }
  }

  // The border of xs x ys, one pixel wide, each pixel once; all of it must be
  // kept, unwrapped.
  void outline(Range xs, Range ys) const;

  // Whether a drawing column is a buffer row (rotations 90 and 270), so that
  // shapes are best cut into columns.
  bool columnsAreBufferRows() const { return place_.xSelectsRow(); }

  const Placement &placement() const { return place_; }
  uint8_t ink() const { return ink_; }

  // The largest drawing x and y kept, -1 for none.
  int32_t lastX() const { return place_.lastX(); }
  int32_t lastY() const { return place_.lastY(); }

  // A kept pixel's place, and the steps between places (Placement::keptPlace).
  int64_t bitPlace(uint16_t x, uint16_t y) const { return place_.keptPlace(x, y); }
  int64_t xBitStep() const { return place_.xStep(); }
  int64_t yBitStep() const { return place_.yStep(); }
  // Writes pixels by their places. A copy of its own for a loop: as far as
  // the compiler knows, a byte written could be one of the painter's fields.
  struct BitWriter {
    uint8_t *buffer;
    uint8_t ink;
    void put(int64_t place) const { putAtPlace(buffer, place, ink); }
  };
  BitWriter bitWriter() const { return {place_.buffer(), ink_}; }

 private:
  void fillInside(Range xs, Range ys) const;
  void fillWrapped(Range xs, Range ys) const;
  void fillBufferBlock(uint32_t firstRow, uint32_t lastRow, uint32_t firstColumn,
                       uint32_t lastColumn) const;

  Placement place_;
  uint8_t ink_;
};

}  // namespace drawing
