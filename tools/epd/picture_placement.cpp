#include "picture_placement.h"

#include <algorithm>

#include "epd_gui.h"
#include "epd_text.h"
#include "frame_conversion.h"
#include "panel_geometry.h"

namespace tools::epd {

const GuiUtf8Font *fontOfHeight(int height) {
#define EPD_FONT_OF_HEIGHT(name, width, cellHeight, baseline) \
  if (height == (cellHeight)) return &name##_Utf8;
  EPD_FONT_LIST(EPD_FONT_OF_HEIGHT)
#undef EPD_FONT_OF_HEIGHT
  return nullptr;
}

namespace {

std::string reachesPast(const imaging::FrameGeometry &frame, int width, int height, int x, int y) {
  return "is " + std::to_string(width) + " x " + std::to_string(height) + "; at " +
         std::to_string(x) + "," + std::to_string(y) + " it reaches past the glass's " +
         std::to_string(frame.width) + " x " + std::to_string(frame.visibleRows);
}

bool onGlass(const imaging::FrameGeometry &frame, int width, int height, int x, int y) {
  return width <= frame.width - x && height <= frame.visibleRows - y;
}

}  // namespace

bool placePicture(const EPD_PanelRow &panel, const support::GrayPicture &picture, int x, int y,
                  const imaging::Quantise &quantise, PlacedPicture &placed, std::string &problem) {
  const imaging::FrameGeometry frame = imaging::geometryOf(panel);
  if (!onGlass(frame, picture.width, picture.height, x, y)) {
    problem = reachesPast(frame, picture.width, picture.height, x, y);
    return false;
  }
  placed.frame = imaging::frameWithPicture(imaging::toBits(picture, quantise), x, y, frame);
  placed.rect = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                 static_cast<std::uint16_t>(picture.width),
                 static_cast<std::uint16_t>(picture.height)};
  return true;
}

bool placeText(const EPD_PanelRow &panel, const std::string &text, int fontHeight, int x, int y,
               PlacedPicture &placed, std::string &problem) {
  const imaging::FrameGeometry frame = imaging::geometryOf(panel);
  const GuiUtf8Font *font = fontOfHeight(fontHeight);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const int width = static_cast<int>(Gui_Text_Width(text.c_str(), font));
  const int height = lines * font->ascii->height;
  if (width == 0) {
    problem = "draws nothing";
    return false;
  }
  if (!onGlass(frame, width, height, x, y)) {
    problem = reachesPast(frame, width, height, x, y);
    return false;
  }
  placed.frame.assign(EPD_Panel_FrameBytes(&panel), 0);
  Image_Init(placed.frame.data(), static_cast<std::uint16_t>(frame.memoryRows),
             static_cast<std::uint16_t>(frame.width), EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  Gui_Draw_Utf8(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), text.c_str(), font,
                EPD_WHITE, EPD_BLACK);
  placed.rect = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                 static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
  return true;
}

}  // namespace tools::epd
