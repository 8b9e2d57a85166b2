/*
 * Checks where the drawing library puts pixels in its buffer, and what its calls on the whole
 * buffer and on windows change. The library draws through one global record, Image, which
 * Image_Init fills; later calls for rotation, mirroring or another buffer alter that record, so
 * each test begins by setting it up and the order of calls matters. The pixel table draws one
 * pixel for each case and compares the whole buffer, so a stray write shows up as well as a
 * missing one. Windows run on the shared demo canvas and are compared as sets of black pixels.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "demo_canvas.h"
#include "epd_gui.h"
#include "heap_buffer.h"
#include "panel_terms.h"

namespace tests {
namespace {

// Rotations, mirror modes and byte indexes are not negative, so -1 can mark "do not call" and
// "nothing written". The fields that carry it are signed for that reason.
constexpr int kLeave = -1;
constexpr long kDropped = -1;

// One pixel drawn after a given set-up. Rotation and mirroring turn x and y into a buffer column
// and row. At 90 degrees in 128 columns, (3, 10) is column 127 - 10 = 117 of row 3; mirroring x
// makes that column 10.
struct PixelCase {
  const char *what;
  uint16_t memWidth, memHeight, initRotate;
  int setRotate;     // passed to Gui_SetRotate unless kLeave
  int setMirror;     // passed to Gui_SetMirror unless kLeave
  int recordMirror;  // written straight into Image.mirror unless kLeave
  uint16_t x, y;
  // The byte is row * bytes per row + column / 8, and the bit is 0x80 shifted right by column % 8.
  // Column 10 of row 3 is byte 3 * 16 + 1 = 49, bit 0x20. The index can pass 16 bits: row 299 of
  // 256 bytes starts at 76544.
  long byte;  // index of the byte the pixel lands in, or kDropped
  uint8_t bit;
};

// Expected bytes and bits worked out by hand from the addressing rules.
const PixelCase kPixelCases[] = {
    {"rot 0, no mirror, origin", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, EPD_MIRROR_NONE,
     kLeave, 0, 0, 0, 0x80},
    {"rot 0, no mirror", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, EPD_MIRROR_NONE, kLeave, 9,
     1, 17, 0x40},
    {"rot 0, mirror x as after Image_Init", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, kLeave,
     kLeave, 0, 0, 15, 0x01},
    {"rot 0, mirror y", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, EPD_MIRROR_Y, kLeave, 0, 0,
     3984, 0x80},
    {"rot 0, mirror both", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, EPD_MIRROR_BOTH, kLeave, 0,
     0, 3999, 0x01},
    {"rot 90, mirror x: the demo's set-up", kMemoryColumns, kLines, EPD_ROTATE_90, kLeave, kLeave,
     kLeave, 3, 10, 49, 0x20},
    {"rot 90, no mirror", kMemoryColumns, kLines, EPD_ROTATE_90, kLeave, EPD_MIRROR_NONE, kLeave, 3,
     10, 62, 0x04},
    {"rot 180, origin", kMemoryColumns, kLines, EPD_ROTATE_180, kLeave, EPD_MIRROR_NONE, kLeave, 0,
     0, 3999, 0x01},
    {"rot 180", kMemoryColumns, kLines, EPD_ROTATE_180, kLeave, EPD_MIRROR_NONE, kLeave, 9, 1, 3982,
     0x02},
    {"rot 270", kMemoryColumns, kLines, EPD_ROTATE_270, kLeave, EPD_MIRROR_NONE, kLeave, 10, 5,
     3824, 0x04},
    {"rot 270, mirror y", kMemoryColumns, kLines, EPD_ROTATE_270, kLeave, EPD_MIRROR_Y, kLeave, 10,
     5, 160, 0x04},
    {"x equal to width, mirrored, wraps below zero", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave,
     kLeave, kLeave, kMemoryColumns, 0, kDropped, 0},
    {"x equal to width", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, EPD_MIRROR_NONE, kLeave,
     kMemoryColumns, 0, kDropped, 0},
    {"y equal to height", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, EPD_MIRROR_NONE, kLeave, 0,
     kLines, kDropped, 0},
    {"demo set-up, x equal to width", kMemoryColumns, kLines, EPD_ROTATE_90, kLeave, kLeave, kLeave,
     kLandscapeWidth, 0, kDropped, 0},
    {"demo set-up, y equal to height", kMemoryColumns, kLines, EPD_ROTATE_90, kLeave, kLeave,
     kLeave, 0, kLandscapeHeight, kDropped, 0},
    {"rotated later: width stays 128, so x = 128 reaches buffer row 128", kMemoryColumns, kLines,
     EPD_ROTATE_0, EPD_ROTATE_90, kLeave, kLeave, kMemoryColumns, 0, 2048, 0x80},
    {"rotated later: x past the unswapped width is dropped", kMemoryColumns, kLines, EPD_ROTATE_0,
     EPD_ROTATE_90, kLeave, kLeave, 200, 0, kDropped, 0},
    {"rotated later to 270", kMemoryColumns, kLines, EPD_ROTATE_0, EPD_ROTATE_270, EPD_MIRROR_NONE,
     kLeave, 10, 5, 3824, 0x04},
    {"rotation 45 ignored", kMemoryColumns, kLines, EPD_ROTATE_90, 45, kLeave, kLeave, 3, 10, 49,
     0x20},
    {"mirror 4 ignored", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, 4, kLeave, 0, 0, 15, 0x01},
    {"unknown mirror mode in the record", kMemoryColumns, kLines, EPD_ROTATE_0, kLeave, kLeave, 5,
     0, 0, kDropped, 0},
    {"unknown rotation from Image_Init", kMemoryColumns, kLines, 45, kLeave, EPD_MIRROR_NONE,
     kLeave, 0, 0, kDropped, 0},
    {"unknown rotation from Image_Init, then a valid one", kMemoryColumns, kLines, 45, EPD_ROTATE_0,
     EPD_MIRROR_NONE, kLeave, 0, 0, 0, 0x80},
    {"width 122 rounds rows up to 16 bytes, mirrored", kColumnsOnGlass, kLines, EPD_ROTATE_0,
     kLeave, kLeave, kLeave, 0, 1, 31, 0x40},
    {"width 122, last column", kColumnsOnGlass, kLines, EPD_ROTATE_0, kLeave, EPD_MIRROR_NONE,
     kLeave, 121, 2, 47, 0x40},
    {"width 122, x equal to width", kColumnsOnGlass, kLines, EPD_ROTATE_0, kLeave, EPD_MIRROR_NONE,
     kLeave, kColumnsOnGlass, 0, kDropped, 0},
    {"small buffer, rot 270, mirror y", 10, 3, EPD_ROTATE_270, kLeave, EPD_MIRROR_Y, kLeave, 0, 4,
     0, 0x08},
    {"byte index past 65535", 2048, 300, EPD_ROTATE_0, kLeave, EPD_MIRROR_NONE, kLeave, 0, 299,
     76544, 0x80},
};

std::vector<uint8_t> drawOnePixel(const PixelCase &c, uint8_t fill, uint16_t color) {
  // Rounds up to whole bytes: 122 columns give 129 / 8 = 16, and 10 columns give 2. The buffer is
  // exactly this times the number of lines.
  const size_t rowBytes = (c.memWidth + 7) / 8;
  HeapBuffer buffer(rowBytes * c.memHeight, fill);
  // Must come before the overrides below, because it sets both the rotation and the mirror mode,
  // the latter to EPD_MIRROR_X.
  Image_Init(buffer.data(), c.memWidth, c.memHeight, c.initRotate, EPD_WHITE);
  if (c.setRotate != kLeave) Gui_SetRotate(static_cast<uint16_t>(c.setRotate));
  if (c.setMirror != kLeave) Gui_SetMirror(static_cast<uint8_t>(c.setMirror));
  // Gui_SetMirror ignores a mode it does not know, so an unknown one gets into the record only by
  // being written there directly.
  if (c.recordMirror != kLeave) Image.mirror = static_cast<uint16_t>(c.recordMirror);
  Gui_SetPixel(c.x, c.y, color);
  return buffer.bytes();
}

TEST(PixelAddressing, EachPixelLandsInItsByteAndBitOrIsDropped) {
  for (const PixelCase &c : kPixelCases) {
    SCOPED_TRACE(c.what);
    // Black on white clears the bit; any non-zero colour (256 included) sets it.
    const std::vector<uint8_t> cleared = drawOnePixel(c, 0xFF, EPD_BLACK);
    // The low byte of 256 is zero, so a library that cut the colour to eight bits would take it
    // for black and leave the bit clear.
    const std::vector<uint8_t> set = drawOnePixel(c, 0x00, 256);
    std::vector<uint8_t> wantCleared(cleared.size(), 0xFF);
    std::vector<uint8_t> wantSet(set.size(), 0x00);
    // For a dropped pixel both expected buffers stay as filled. Otherwise one byte differs: bit
    // 0x40 gives 0xBF on the white fill and 0x40 on the black.
    if (c.byte != kDropped) {
      wantCleared[c.byte] = static_cast<uint8_t>(~c.bit);
      wantSet[c.byte] = c.bit;
    }
    EXPECT_EQ(cleared, wantCleared);
    EXPECT_EQ(set, wantSet);
  }
}

// Width and height swap for 90 and 270 degrees, and for the unknown rotation 45 too, which is kept
// in the record as given. The memory sizes do not swap.
TEST(PixelAddressing, ImageInitSetsUpTheRecord) {
  struct Case {
    uint16_t w, h, rotate;
    uint16_t width, height, bytesPerRow;
  };
  const Case cases[] = {
      {kMemoryColumns, kLines, EPD_ROTATE_90, kLandscapeWidth, kLandscapeHeight, kBytesPerLine},
      {kMemoryColumns, kLines, EPD_ROTATE_0, kMemoryColumns, kLines, kBytesPerLine},
      {kColumnsOnGlass, kLines, EPD_ROTATE_0, kColumnsOnGlass, kLines, kBytesPerLine},
      {kMemoryColumns, kLines, 45, kLandscapeWidth, kLandscapeHeight, kBytesPerLine},
      {kMemoryColumns, kLines, EPD_ROTATE_180, kMemoryColumns, kLines, kBytesPerLine},
      {9, 3, EPD_ROTATE_270, 3, 9, 2},
  };
  // Far smaller than the sizes passed in most cases: Image_Init may store the pointer but must not
  // write through it.
  uint8_t buffer[8];
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " rot " +
                 std::to_string(c.rotate));
    Image_Init(buffer, c.w, c.h, c.rotate, 7);
    EXPECT_EQ(Image.buffer, buffer);
    EXPECT_EQ(Image.width, c.width);
    EXPECT_EQ(Image.height, c.height);
    EXPECT_EQ(Image.memWidth, c.w);
    EXPECT_EQ(Image.memHeight, c.h);
    EXPECT_EQ(Image.bytesPerRow, c.bytesPerRow);
    EXPECT_EQ(Image.rowCount, c.h);
    EXPECT_EQ(Image.rotate, c.rotate);
    EXPECT_EQ(Image.mirror, EPD_MIRROR_X);
    EXPECT_EQ(Image.color, 7);
  }
}

TEST(WholeBuffer, ClearStoresTheLowByteOfTheColourInEveryByte) {
  // The first fill differs from the expected 0xA5, so a byte that the clear missed would show.
  HeapBuffer buffer(kFrameBytes, 0x3C);
  Image_Init(buffer.data(), kColumnsOnGlass, kLines, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(0x1A5);
  EXPECT_EQ(buffer.bytes(), std::vector<uint8_t>(buffer.size(), 0xA5));
}

TEST(WholeBuffer, DrawBitMapCopiesBytesWithoutRotatingOrMirroring) {
  std::vector<uint8_t> picture(kFrameBytes);
  // The count wraps after 255, so byte i holds i modulo 256. Neighbouring bytes and rows differ,
  // and a turned or mirrored copy would not match.
  std::iota(picture.begin(), picture.end(), uint8_t{0});
  HeapBuffer buffer(picture.size(), 0xEE);
  // The rotation is 270 and the mirror mode is the one Image_Init leaves, so the copy has both to
  // ignore.
  Image_Init(buffer.data(), kMemoryColumns, kLines, EPD_ROTATE_270, EPD_WHITE);
  Gui_DrawBitMap(picture.data());
  EXPECT_EQ(buffer.bytes(), picture);
}

TEST(WholeBuffer, SelectImageRedirectsDrawing) {
  HeapBuffer first(kFrameBytes), second(kFrameBytes);
  Image_Init(first.data(), kMemoryColumns, kLines, EPD_ROTATE_0, EPD_WHITE);
  Gui_SelectImage(second.data());
  // With the mirroring from Image_Init still on, the pixel would land in byte 15, bit 0x01, and
  // not in byte 0, bit 0x80.
  Gui_SetMirror(EPD_MIRROR_NONE);
  Gui_SetPixel(0, 0, 1);
  EXPECT_EQ(first[0], 0x00);
  EXPECT_EQ(second[0], 0x80);
}

TEST(WholeBuffer, AnEmptyClearWindowsChangesNothingInLandscapeOrPortrait) {
  struct Window {
    uint16_t x0, y0, x1, y1;
  };
  // No width, no height, and neither: as the end is excluded, a start equal to the end on either
  // axis leaves nothing to fill.
  const Window empty[] = {{10, 10, 10, 20}, {10, 20, 30, 20}, {10, 10, 10, 10}};
  for (uint16_t rotate : {EPD_ROTATE_90, EPD_ROTATE_0}) {
    for (const Window &w : empty) {
      SCOPED_TRACE("rotate " + std::to_string(rotate) + ": " + std::to_string(w.x0) + "," +
                   std::to_string(w.y0) + " to " + std::to_string(w.x1) + "," +
                   std::to_string(w.y1));
      HeapBuffer buffer(kFrameBytes, kWhite);
      Image_Init(buffer.data(), kMemoryColumns, kLines, rotate, EPD_WHITE);
      Gui_ClearWindows(w.x0, w.y0, w.x1, w.y1, EPD_BLACK);
      EXPECT_EQ(buffer.bytes(), std::vector<uint8_t>(kFrameBytes, kWhite));
    }
  }
}

using Windows = DemoCanvas;

// The window's end is excluded while rectangle takes its last pixel: 2,3 to 5,5 blackens columns 2
// to 4 and rows 3 and 4. A start past the end fills nothing, and an end beyond the canvas is cut
// to its last pixel, 249,127.
TEST_F(Windows, ClearWindowsFillsFromStartUpToButExcludingEnd) {
  struct Case {
    uint16_t x0, y0, x1, y1;
    PixelSet expected;
  };
  const Case cases[] = {
      {2, 3, 5, 5, rectangle(2, 3, 4, 4)},
      {30, 10, 10, 20, {}},
      {245, 120, 65535, 65535, rectangle(245, 120, 249, 127)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0) + " to " + std::to_string(c.x1) +
                 "," + std::to_string(c.y1));
    // The cases share the fixture's buffer, so it is made white again before each; otherwise the
    // black of an earlier window would be counted.
    buffer_.fill(0xFF);
    Gui_ClearWindows(c.x0, c.y0, c.x1, c.y1, EPD_BLACK);
    EXPECT_EQ(blackPixels(), c.expected);
  }
}

}  // namespace
}  // namespace tests
