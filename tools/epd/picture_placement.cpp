#include "picture_placement.h"

#include <algorithm>

#include "2in13_epd.h"
#include "epd_gui.h"
#include "epd_text.h"
#include "memory_order.h"

namespace epd_shell {

const GuiUtf8Font *fontOfHeight(int height) {
#define EPD_FONT_OF_HEIGHT(name, width, cellHeight, baseline) \
  if (height == (cellHeight)) return &name##_Utf8;
  EPD_FONT_LIST(EPD_FONT_OF_HEIGHT)
#undef EPD_FONT_OF_HEIGHT
  return nullptr;
}

namespace {

std::string reachesPast(int width, int height, int x, int y) {
  return "is " + std::to_string(width) + " x " + std::to_string(height) + "; at " +
         std::to_string(x) + "," + std::to_string(y) + " it reaches past the glass's " +
         std::to_string(EPD_HEIGHT) + " x " + std::to_string(EPD_VISIBLE_WIDTH);
}

}  // namespace

bool placePicture(const epd::GrayPicture &picture, int x, int y,
                  const epd_image::Quantise &quantise, PlacedPicture &placed,
                  std::string &problem) {
  const epd_image::Layout frame = epd_image::Layout::frame();
  if (picture.width > EPD_HEIGHT - x || picture.height > EPD_VISIBLE_WIDTH - y) {
    problem = reachesPast(picture.width, picture.height, x, y);
    return false;
  }
  const epd_image::Bits ink = epd_image::toBits(picture, quantise);
  epd_image::Bits whole{
      frame.width, frame.height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(frame.width) * frame.height, 1)};
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.width; ++column) {
      whole.white[static_cast<std::size_t>(y + row) * whole.width + x + column] =
          ink.at(column, row) ? 1 : 0;
    }
  }
  placed.frame = epd_image::toMemoryOrder(whole, frame);
  placed.rect = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                 static_cast<std::uint16_t>(picture.width),
                 static_cast<std::uint16_t>(picture.height)};
  return true;
}

bool placeText(const std::string &text, int fontHeight, int x, int y, PlacedPicture &placed,
               std::string &problem) {
  const GuiUtf8Font *font = fontOfHeight(fontHeight);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const int width = static_cast<int>(Gui_Text_Width(text.c_str(), font));
  const int height = lines * font->ascii->height;
  if (width == 0) {
    problem = "draws nothing";
    return false;
  }
  if (width > EPD_HEIGHT - x || height > EPD_VISIBLE_WIDTH - y) {
    problem = reachesPast(width, height, x, y);
    return false;
  }
  placed.frame.assign(EPD_FRAME_BYTES, 0);
  Image_Init(placed.frame.data(), EPD_WIDTH, EPD_HEIGHT, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  Gui_Draw_Utf8(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), text.c_str(), font,
                EPD_WHITE, EPD_BLACK);
  placed.rect = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                 static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
  return true;
}

}  // namespace epd_shell
