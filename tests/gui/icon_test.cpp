// Pictures at a position: which pixels of the frame an icon sets, in both
// forms, on an exact-size buffer so that a write past the frame is caught by
// the sanitizer build.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "epd_gui.h"
#include "epd_icon.h"

namespace {

// 10 x 3, two bytes a row; the six bits past the width are set and must not
// be drawn. Black (clear) pixels: row 0 columns 0 and 9, row 1 columns 1 to 8,
// row 2 none.
constexpr uint8_t kIcon[] = {
    0x7F, 0xBF,  // .######## #.  then padding
    0x80, 0x7F,  // #........ ##  (column 0 white, 1 to 8 black, 9 white)
    0xFF, 0xFF,
};
constexpr int kIconWidth = 10;
constexpr int kIconHeight = 3;

constexpr int kFrameWidth = 32;
constexpr int kFrameHeight = 8;
constexpr int kRowBytes = kFrameWidth / 8;

using Pixels = std::set<std::pair<int, int>>;

class Icon : public ::testing::Test {
 protected:
  void fill(uint8_t byte) {
    std::memset(frame_.get(), byte, kRowBytes * kFrameHeight);
    Image_Init(frame_.get(), kFrameWidth, kFrameHeight, EPD_ROTATE_0, EPD_WHITE);
    Gui_SetMirror(EPD_MIRROR_NONE);
  }

  Pixels pixels(bool black) const {
    Pixels found;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        const bool isBlack = (frame_[y * kRowBytes + x / 8] & (0x80 >> (x % 8))) == 0;
        if (isBlack == black) found.insert({x, y});
      }
    }
    return found;
  }

  std::unique_ptr<uint8_t[]> frame_{new uint8_t[kRowBytes * kFrameHeight]};
};

Pixels iconBlack(int x, int y) {
  Pixels black{{x, y}, {x + 9, y}};
  for (int k = 1; k <= 8; ++k) black.insert({x + k, y + 1});
  return black;
}

Pixels iconCell(int x, int y) {
  Pixels cell;
  for (int r = 0; r < kIconHeight; ++r) {
    for (int k = 0; k < kIconWidth; ++k) cell.insert({x + k, y + r});
  }
  return cell;
}

TEST_F(Icon, DrawsItsBlackPixelsAtThePosition) {
  fill(0xFF);
  Gui_Draw_Icon(5, 2, kIcon, kIconWidth, kIconHeight);
  EXPECT_EQ(pixels(true), iconBlack(5, 2));
}

TEST_F(Icon, PaintsItsWhitePixelsUnlessOnlyTheInkIsDrawn) {
  fill(0x00);
  Gui_Draw_Icon(5, 2, kIcon, kIconWidth, kIconHeight);
  Pixels white = iconCell(5, 2);
  for (const auto &p : iconBlack(5, 2)) white.erase(p);
  EXPECT_EQ(pixels(false), white);

  fill(0xFF);
  Gui_Draw_Rectangle(0, 0, 31, 7, EPD_BLACK, EPD_FILLED,
                     1);  // a black band under the icon's first rows
  const Pixels before = pixels(true);
  Gui_Draw_Icon_Ink(5, 2, kIcon, kIconWidth, kIconHeight);
  Pixels expected = before;
  for (const auto &p : iconBlack(5, 2)) expected.insert(p);
  EXPECT_EQ(pixels(true), expected) << "white pixels of the icon leave the frame as it was";
}

TEST_F(Icon, IsClippedAtTheEdgesOfTheFrame) {
  fill(0xFF);
  Gui_Draw_Icon(26, 6, kIcon, kIconWidth, kIconHeight);
  Pixels inside;
  for (const auto &p : iconBlack(26, 6)) {
    if (p.first < kFrameWidth && p.second < kFrameHeight) inside.insert(p);
  }
  EXPECT_EQ(pixels(true), inside);
  Gui_Draw_Icon(0, 0, nullptr, kIconWidth, kIconHeight);
  EXPECT_EQ(pixels(true), inside);
}

}  // namespace
