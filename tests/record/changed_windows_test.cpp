// The region the record finds against a dot-by-dot comparison of random
// picture pairs: every changed dot is inside a window, the windows are of one
// size on whole bytes and on the frame, at most five, and a single change is
// sent as the box around its dots widened to whole bytes, no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "epd_panel.h"
#include "epd_record.h"

namespace {

constexpr int kBitsPerByte = 8;

struct Dot {
  int column;  // a frame line: landscape x
  int row;     // landscape y, a bit across the line
};

bool dotAt(const EPD_PanelRow &panel, const std::vector<std::uint8_t> &frame, Dot dot) {
  const std::uint8_t byte = frame[dot.column * panel.bytesPerLine + dot.row / kBitsPerByte];
  return (byte >> (kBitsPerByte - 1 - dot.row % kBitsPerByte)) & 1;
}

void flip(const EPD_PanelRow &panel, std::vector<std::uint8_t> &frame, Dot dot) {
  frame[dot.column * panel.bytesPerLine + dot.row / kBitsPerByte] ^=
      static_cast<std::uint8_t>(0x80 >> (dot.row % kBitsPerByte));
}

std::vector<Dot> changedDots(const EPD_PanelRow &panel, const std::vector<std::uint8_t> &a,
                             const std::vector<std::uint8_t> &b) {
  std::vector<Dot> dots;
  for (int column = 0; column < panel.visibleHeight; ++column) {
    for (int row = 0; row < panel.bytesPerLine * kBitsPerByte; ++row) {
      if (dotAt(panel, a, {column, row}) != dotAt(panel, b, {column, row})) {
        dots.push_back({column, row});
      }
    }
  }
  return dots;
}

bool inside(const EPD_LandscapeRect &w, Dot dot) {
  return dot.column >= w.x && dot.column < w.x + w.width && dot.row >= w.y &&
         dot.row < w.y + w.height;
}

// Each pair: a random picture, and the same with up to `changes` random boxes
// of random dots flipped in them.
struct Pairs {
  int changes;
  int largest;  // a box's largest side
};

TEST(ChangedWindows, HoldEveryChangedDotOnWholeBytesOfOneSize) {
  std::mt19937 random(20270104);
  for (const char *name : {"2.13", "2.9", "4.2"}) {
    const EPD_PanelRow &panel = *EPD_Panel_Find(name);
    const std::size_t bytes = EPD_Panel_FrameBytes(&panel);
    for (const Pairs pairs : {Pairs{1, 30}, Pairs{3, 12}, Pairs{8, 20}, Pairs{2, 300}}) {
      for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(std::string(name) + ", " + std::to_string(pairs.changes) + " changes, trial " +
                     std::to_string(trial));
        std::vector<std::uint8_t> before(bytes);
        for (std::uint8_t &byte : before) byte = static_cast<std::uint8_t>(random());
        std::vector<std::uint8_t> after = before;
        const int lineBits = panel.bytesPerLine * kBitsPerByte;
        const int boxes = 1 + static_cast<int>(random() % pairs.changes);
        for (int box = 0; box < boxes; ++box) {
          const int width =
              1 + static_cast<int>(random() % std::min<int>(pairs.largest, panel.visibleHeight));
          const int height = 1 + static_cast<int>(random() % std::min(pairs.largest, lineBits));
          const int x = static_cast<int>(random() % (panel.visibleHeight - width + 1));
          const int y = static_cast<int>(random() % (lineBits - height + 1));
          for (int i = 0; i < 1 + width * height / 4; ++i) {
            flip(panel, after,
                 {x + static_cast<int>(random() % width), y + static_cast<int>(random() % height)});
          }
        }
        const std::vector<Dot> dots = changedDots(panel, before, after);
        EPD_LandscapeRect windows[5];
        const std::size_t count =
            EPD_Record_Changed_Windows(&panel, before.data(), after.data(), windows);
        ASSERT_EQ(count == 0, dots.empty());
        ASSERT_LE(count, 5u);
        for (const Dot dot : dots) {
          ASSERT_TRUE(std::any_of(windows, windows + count,
                                  [dot](const EPD_LandscapeRect &w) { return inside(w, dot); }))
              << "dot " << dot.column << "," << dot.row << " changed outside every window";
        }
        for (std::size_t i = 0; i < count; ++i) {
          EXPECT_EQ(windows[i].y % kBitsPerByte, 0);
          EXPECT_EQ(windows[i].height % kBitsPerByte, 0);
          EXPECT_LE(windows[i].x + windows[i].width, panel.visibleHeight);
          EXPECT_LE(windows[i].y + windows[i].height, lineBits);
          EXPECT_EQ(windows[i].width, windows[0].width);
          EXPECT_EQ(windows[i].height, windows[0].height);
        }
        // Never more bytes than the one window around every change.
        int left = panel.visibleHeight, right = 0, top = lineBits, bottom = 0;
        for (const Dot dot : dots) {
          left = std::min(left, dot.column);
          right = std::max(right, dot.column + 1);
          top = std::min(top, dot.row / kBitsPerByte * kBitsPerByte);
          bottom = std::max(bottom, (dot.row / kBitsPerByte + 1) * kBitsPerByte);
        }
        if (!dots.empty()) {
          EXPECT_LE(count * windows[0].width * windows[0].height,
                    static_cast<std::size_t>((right - left) * (bottom - top)));
        }
        if (count == 1) {
          EXPECT_EQ(windows[0].x, left);
          EXPECT_EQ(windows[0].width, right - left);
          EXPECT_EQ(windows[0].y, top);
          EXPECT_EQ(windows[0].height, bottom - top);
        }
      }
    }
  }
}

// Two changes far apart (a clock's digit at the left, a reading at the
// right) go as two windows, each no larger than the larger change.
TEST(ChangedWindows, ChangesFarApartAreWindowsOfTheirOwn) {
  const EPD_PanelRow &panel = *EPD_Panel_Find("2.13");
  std::vector<std::uint8_t> before(EPD_Panel_FrameBytes(&panel), 0xFF);
  std::vector<std::uint8_t> after = before;
  for (int column = 10; column < 30; ++column) flip(panel, after, {column, 20});
  for (int column = 200; column < 215; ++column) flip(panel, after, {column, 100});
  EPD_LandscapeRect windows[5];
  ASSERT_EQ(EPD_Record_Changed_Windows(&panel, before.data(), after.data(), windows), 2u);
  EXPECT_EQ(windows[0].x, 10);
  EXPECT_EQ(windows[0].width, 20);
  EXPECT_EQ(windows[0].y, 16);
  EXPECT_EQ(windows[0].height, 8);
  EXPECT_EQ(windows[1].x, 200);
  EXPECT_EQ(windows[1].y, 96);
}

}  // namespace
