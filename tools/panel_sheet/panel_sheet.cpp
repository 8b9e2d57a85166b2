/*
 * Runs the demonstration screen on an emulated panel for each row of the driver's table and lays
 * the glasses side by side on one sheet, labelled and outlined. panelSheet works in two passes:
 * the first drives the one shared emulator panel and keeps a picture of each glass, the second
 * sizes the sheet from those pictures and pastes them in.
 */
#include "panel_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "canvas.h"
#include "epd_panel.h"
#include "epd_report.h"
#include "glass_render.h"
#include "panel_emulator.h"
#include "panel_screen.h"

namespace tools::panel_sheet {

namespace {

constexpr int kGlassScale = 1;
constexpr int kMargin = 16;
constexpr int kGap = 16;
constexpr int kLabelHeight = 20;
constexpr int kLabelGap = 4;
constexpr std::uint8_t kPaper = 255;
// A line round each glass, outside it, so that its edges show on the paper.
constexpr std::uint8_t kEdge = 160;

// "2.9" 296 x 128": the name and the glass in landscape terms.
support::GrayPicture label(const EPD_PanelRow &row) {
  artwork::Canvas canvas;
  const std::string words = std::string(row.name) + "\" " + std::to_string(row.visibleHeight) +
                            " x " + std::to_string(row.visibleWidth);
  canvas.text(0, 0, words, Font16, 1, false);
  return canvas.picture(artwork::textWidth(words, Font16, 1), kLabelHeight);
}

// Nothing is clipped, so the picture must lie wholly inside the sheet.
void paste(support::GrayPicture &sheet, const support::GrayPicture &picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      sheet.pixels[static_cast<std::size_t>(top + y) * sheet.width + left + x] = picture.at(x, y);
    }
  }
}

// Draws on the ring of pixels just outside the rectangle, so the sheet needs at least one spare
// pixel on each side; kMargin and kGap leave 16.
void outline(support::GrayPicture &sheet, int left, int top, int width, int height) {
  for (int x = left - 1; x <= left + width; ++x) {
    sheet.pixels[static_cast<std::size_t>(top - 1) * sheet.width + x] = kEdge;
    sheet.pixels[static_cast<std::size_t>(top + height) * sheet.width + x] = kEdge;
  }
  for (int y = top - 1; y <= top + height; ++y) {
    sheet.pixels[static_cast<std::size_t>(y) * sheet.width + left - 1] = kEdge;
    sheet.pixels[static_cast<std::size_t>(y) * sheet.width + left + width] = kEdge;
  }
}

}  // namespace

support::GrayPicture panelSheet() {
  EPD_Console_Quiet(1);
  std::vector<const EPD_PanelRow *> rows;
  std::vector<support::GrayPicture> glasses;
  for (std::size_t i = 0; EPD_Panel_At(i) != nullptr; ++i) {
    const EPD_PanelRow *row = EPD_Panel_At(i);
    const emulator::PanelRow *emulated = emulator::findPanel(row->name);
    if (emulated == nullptr) return {};
    // The emulator must be powered on as this row's panel before the driver's calls below reach
    // it.
    emulator::panel().powerOn(emulator::Settings(*emulated));
    EPD_GPIO_Init();
    std::vector<std::uint8_t> frame(EPD_Panel_FrameBytes(row));
    PanelScreen_Show(row, frame.data());
    rows.push_back(row);
    // Rendered now, because the next turn powers the same emulator on as another panel.
    glasses.push_back(emulator::renderGlass(emulator::panel().glass(), kGlassScale));
  }

  support::GrayPicture sheet;
  int tallest = 0;
  // Starts one gap short because each glass adds a gap after itself: glasses 200 and 300 wide give
  // 16 + 216 + 316 = 548, which is two margins, both glasses and the one gap between them.
  sheet.width = 2 * kMargin - kGap;
  for (const support::GrayPicture &glass : glasses) {
    sheet.width += glass.width + kGap;
    tallest = std::max(tallest, glass.height);
  }
  sheet.height = 2 * kMargin + kLabelHeight + kLabelGap + tallest;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kPaper);
  int left = kMargin;
  for (std::size_t i = 0; i < glasses.size(); ++i) {
    paste(sheet, label(*rows[i]), left, kMargin);
    // Glasses share a top edge at 16 + 20 + 4 = 40, so shorter ones leave paper below them.
    const int top = kMargin + kLabelHeight + kLabelGap;
    outline(sheet, left, top, glasses[i].width, glasses[i].height);
    paste(sheet, glasses[i], left, top);
    left += glasses[i].width + kGap;
  }
  return sheet;
}

}  // namespace tools::panel_sheet
