// Grey frames from what a program draws or reads: two black-on-white layers,
// or a grey picture in the frame's landscape order.
#include "epd_grey.h"

namespace {

constexpr int kBitsPerByte = 8;
constexpr uint8_t kFirstPixelBit = 0x80;
// The greys of the four levels, white first, and where a grey turns from one
// to the next (halfway between).
constexpr int kLevelGreys = 3;
constexpr int kWhiteGrey = 255;

// 0 white to 3 black: the level whose grey (255, 170, 85, 0) is nearest.
int levelOf(uint8_t grey) {
  const int nearestStep = (grey * kLevelGreys + kWhiteGrey / 2) / kWhiteGrey;
  return kLevelGreys - nearestStep;
}

}  // namespace

extern "C" {

void EPD_Grey_From_Layers(const EPD_PanelRow *panel, const uint8_t *darkLayer,
                          const uint8_t *lightLayer, uint8_t *greyFrame) {
  const size_t plane = EPD_Panel_FrameBytes(panel);
  // A drawn frame's set bit is white; a plane's set bit is darker.
  for (size_t i = 0; i < plane; ++i) {
    greyFrame[i] = static_cast<uint8_t>(~darkLayer[i]);
    greyFrame[plane + i] = static_cast<uint8_t>(~lightLayer[i]);
  }
}

void EPD_Grey_From_Picture(const EPD_PanelRow *panel, const uint8_t *greys, uint8_t *greyFrame) {
  const size_t plane = EPD_Panel_FrameBytes(panel);
  if (plane == 0) return;
  const int lineBytes = panel->bytesPerLine;
  const int lines = panel->visibleHeight;
  const int rows = lineBytes * kBitsPerByte;
  for (size_t i = 0; i < 2 * plane; ++i) greyFrame[i] = 0;
  // Frame line x is landscape column x; its bits are rows 0 down.
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < lines; ++x) {
      const int level = levelOf(greys[static_cast<size_t>(y) * lines + x]);
      const size_t byte = static_cast<size_t>(x) * lineBytes + y / kBitsPerByte;
      const uint8_t bit = static_cast<uint8_t>(kFirstPixelBit >> (y % kBitsPerByte));
      if (level & EPD_GREY_DARK) greyFrame[byte] |= bit;
      if (level & EPD_GREY_LIGHT) greyFrame[plane + byte] |= bit;
    }
  }
}

}  // extern "C"
