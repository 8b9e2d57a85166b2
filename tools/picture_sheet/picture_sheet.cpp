#include "picture_sheet.h"

#include <string>
#include <vector>

#include "2in13_epd.h"
#include "canvas.h"
#include "glass_render.h"
#include "panel_emulator.h"
#include "pictures.h"

namespace {

constexpr int kGlassScale = 2;
constexpr int kColumns = 2;
constexpr int kMargin = 24;
constexpr int kGap = 24;
constexpr int kLabelHeight = 30;
constexpr int kLabelGap = 6;
constexpr std::uint8_t kPaper = 255;

struct Panel {
  std::string name;
  std::string path;  // the driver calls that put it on the glass
  epd::GrayPicture glass;
};

// The picture's name over the calls that showed it.
epd::GrayPicture label(const Panel &panel) {
  picture_art::Canvas canvas;
  canvas.text(0, 0, panel.name, Font16, 1, false);
  canvas.text(0, Font16.height, panel.path, Font12, 1, false);
  return canvas.picture(EPD_HEIGHT, kLabelHeight);
}

epd::GrayPicture glassNow() { return epdemu::renderGlass(epdemu::panel().glass(), kGlassScale); }

Panel frameThrough(const std::string &name, const char *call, void (*write)(const uint8_t *),
                   const uint8_t *frame) {
  EPD_HW_Init();
  write(frame);
  return {name, std::string("through ") + call, glassNow()};
}

std::vector<Panel> panels() {
  return {
      frameThrough("gImage_0", "EPD_WhiteScreen_ALL", EPD_WhiteScreen_ALL, gImage_0),
      frameThrough("gImage_1", "EPD_WhiteScreen_ALL", EPD_WhiteScreen_ALL, gImage_1),
      frameThrough("gImage_basemap", "EPD_SetRAMValue_BaseMap", EPD_SetRAMValue_BaseMap,
                   gImage_basemap),
  };
}

void paste(epd::GrayPicture &sheet, const epd::GrayPicture &picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      sheet.pixels[static_cast<std::size_t>(top + y) * sheet.width + left + x] = picture.at(x, y);
    }
  }
}

}  // namespace

epd::GrayPicture pictureSheet() {
  epdemu::panel().powerOn(epdemu::Settings{});
  EPD_GPIO_Init();
  const std::vector<Panel> all = panels();

  const int glassWidth = all[0].glass.width;
  const int glassHeight = all[0].glass.height;
  const int cellHeight = kLabelHeight + kLabelGap + glassHeight;
  const int rows = (static_cast<int>(all.size()) + kColumns - 1) / kColumns;
  epd::GrayPicture sheet;
  sheet.width = 2 * kMargin + kColumns * glassWidth + (kColumns - 1) * kGap;
  sheet.height = 2 * kMargin + rows * cellHeight + (rows - 1) * kGap;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kPaper);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const int left = kMargin + static_cast<int>(i % kColumns) * (glassWidth + kGap);
    const int top = kMargin + static_cast<int>(i / kColumns) * (cellHeight + kGap);
    paste(sheet, label(all[i]), left, top);
    paste(sheet, all[i].glass, left, top + kLabelHeight + kLabelGap);
  }
  return sheet;
}
