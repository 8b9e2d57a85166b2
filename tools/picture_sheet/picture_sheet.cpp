/*
 * Shows the built-in pictures through the driver on one emulated panel and pastes the glass after
 * each showing into a two-column sheet, under a label naming the picture and the calls used.
 * pictureSheet powers the panel on, then panels() runs the showings. Their order matters: partial
 * windows are laid over what earlier calls left on the glass, so a step either writes a fresh base
 * map or builds on the step before.
 */
#include "picture_sheet.h"

#include <string>
#include <vector>

#include "2in13_epd.h"
#include "canvas.h"
#include "glass_render.h"
#include "panel_emulator.h"
#include "pictures.h"

namespace tools::picture_sheet {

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
  std::string path;  // the driver calls that put it on the glass (a frame's width
                     // of Font12: 35 letters)
  support::GrayPicture glass;
};

// The picture's name over the calls that showed it.
support::GrayPicture label(const Panel &panel) {
  artwork::Canvas canvas;
  canvas.text(0, 0, panel.name, Font16, 1, false);
  canvas.text(0, Font16.height, panel.path, Font12, 1, false);
  return canvas.picture(EPD_HEIGHT, kLabelHeight);
}

// A snapshot of the shared emulator panel, to be taken before the next driver call changes it.
support::GrayPicture glassNow() {
  return emulator::renderGlass(emulator::panel().glass(), kGlassScale);
}

// The text in `call` is only for the label; `write` is what runs, so the two must be kept in step.
// Initialising first lets each frame start without relying on the showing before it.
Panel frameThrough(const std::string &name, const char *call, void (*write)(const uint8_t *),
                   const uint8_t *frame) {
  EPD_HW_Init();
  write(frame);
  return {name, call, glassNow()};
}

// The window pictures: 32 landscape columns each, the tall ones 64 rows, the
// small digits 32.
constexpr int kWindowWidth = 32;
constexpr int kTallHeight = 64;
constexpr int kSmallHeight = 32;
constexpr int kTallBytes = kWindowWidth * kTallHeight / 8;
// Five tall windows centred across the glass, and inside the base map's
// rectangle when at kClockTop.
constexpr int kFiveLeft = (EPD_HEIGHT - 5 * kWindowWidth) / 2;
constexpr int kClockTop = 32;

// Num holds the digits back to back from 0, at one bit a pixel: a digit takes 32 * 64 / 8 = 256
// bytes, so digit 3 starts at byte 768.
const uint8_t *tallDigit(int digit) { return Num + digit * kTallBytes; }

// A window's lines run right to left: its first memory line is that of its
// right edge (docs/driver.md, which way round a window reads).
unsigned firstLine(int left) { return static_cast<unsigned>(EPD_HEIGHT - left - kWindowWidth); }

// Five tall windows side by side from kFiveLeft, `top` rows down; the
// five-window form opens each one line before its y.
void fiveWindows(int top, const uint8_t *const (&pictures)[5]) {
  unsigned y[5];
  // Each window further right starts 32 memory lines lower, so y[0] is the largest of the five.
  for (int i = 0; i < 5; ++i) y[i] = firstLine(kFiveLeft + i * kWindowWidth) + 1;
  // In the driver's terms x runs down the landscape picture and y along it, hence `top` goes in as
  // x.
  const auto x = static_cast<unsigned>(top);
  EPD_Dis_Part_myself(x, y[0], pictures[0], x, y[1], pictures[1], x, y[2], pictures[2], x, y[3],
                      pictures[3], x, y[4], pictures[4], kWindowWidth, kTallHeight);
}

void baseMapOf(const uint8_t *frame) {
  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(frame);
}

void whiteBaseMap() {
  // Kept static so that the frame is built once and serves both white sheets.
  static const std::vector<uint8_t> white(EPD_FRAME_BYTES, 0xFF);
  baseMapOf(white.data());
}

std::vector<Panel> panels() {
  // A braced list is evaluated left to right, so each frame is shown and captured before the next
  // one overwrites the glass.
  std::vector<Panel> all = {
      frameThrough("gImage_0", "EPD_WhiteScreen_ALL", EPD_WhiteScreen_ALL, gImage_0),
      frameThrough("gImage_1", "EPD_WhiteScreen_ALL", EPD_WhiteScreen_ALL, gImage_1),
      frameThrough("gImage_basemap", "EPD_SetRAMValue_BaseMap", EPD_SetRAMValue_BaseMap,
                   gImage_basemap),
  };

  baseMapOf(gImage_basemap);
  fiveWindows(kClockTop, {tallDigit(1), tallDigit(2), gImage_numdot, tallDigit(3), tallDigit(4)});
  all.push_back({"Num, gImage_numdot", "EPD_Dis_Part_myself on the base map", glassNow()});

  // Covers the fifth window, where fiveWindows has just drawn digit 4, so it must follow that step
  // with no new base map between. This form takes firstLine as it is, without the 1 that
  // fiveWindows adds.
  EPD_Dis_Part(kClockTop, firstLine(kFiveLeft + 4 * kWindowWidth), gImage_white, kWindowWidth,
               kTallHeight);
  all.push_back({"gImage_white", "EPD_Dis_Part over the last digit", glassNow()});

  whiteBaseMap();
  // Both calls draw on the same white base map: digits 0 to 4 fill rows 0 to 63, and 5 to 9 fill
  // rows 64 to 127.
  fiveWindows(0, {tallDigit(0), tallDigit(1), tallDigit(2), tallDigit(3), tallDigit(4)});
  fiveWindows(kTallHeight, {tallDigit(5), tallDigit(6), tallDigit(7), tallDigit(8), tallDigit(9)});
  all.push_back({"Num, digits 0 to 9", "EPD_Dis_Part_myself, twice", glassNow()});

  const uint8_t *const small[] = {gImage_num1, gImage_num2, gImage_num3, gImage_num4, gImage_num5,
                                  gImage_num6, gImage_num7, gImage_num8, gImage_num9};
  // The top rows of the two lines of small digits, which therefore cover rows 16 to 47 and 72 to
  // 103.
  constexpr int kSmallRows[] = {16, 72};
  whiteBaseMap();
  for (int i = 0; i < 9; ++i) {
    // Five digits go on the first line and four on the second, each line centred by itself. For i
    // = 7, row is 1, inRow is 4 and the place in the line is 7 - 5 = 2, so left is (EPD_HEIGHT -
    // 128) / 2 + 64.
    const int row = i < 5 ? 0 : 1;
    const int inRow = row == 0 ? 5 : 4;
    const int left = (EPD_HEIGHT - inRow * kWindowWidth) / 2 + (i - 5 * row) * kWindowWidth;
    EPD_Dis_Part(static_cast<unsigned>(kSmallRows[row]), firstLine(left), small[i], kWindowWidth,
                 kSmallHeight);
  }
  all.push_back({"gImage_num1 to 9", "EPD_Dis_Part, nine times", glassNow()});
  return all;
}

// Copies without clipping; the sheet must already be large enough for the picture at this
// position.
void paste(support::GrayPicture &sheet, const support::GrayPicture &picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      sheet.pixels[static_cast<std::size_t>(top + y) * sheet.width + left + x] = picture.at(x, y);
    }
  }
}

}  // namespace

support::GrayPicture pictureSheet() {
  // Power comes first, then the driver's pins, and only then panels(), whose driver calls need
  // both.
  emulator::panel().powerOn(emulator::Settings{});
  EPD_GPIO_Init();
  const std::vector<Panel> all = panels();

  // The first glass stands for all of them: they come from the same panel at the same scale.
  const int glassWidth = all[0].glass.width;
  const int glassHeight = all[0].glass.height;
  const int cellHeight = kLabelHeight + kLabelGap + glassHeight;
  // Rounds up so that an odd count still gets its last row: seven panels give (7 + 1) / 2 = 4
  // rows, with the final cell left as paper.
  const int rows = (static_cast<int>(all.size()) + kColumns - 1) / kColumns;
  support::GrayPicture sheet;
  sheet.width = 2 * kMargin + kColumns * glassWidth + (kColumns - 1) * kGap;
  sheet.height = 2 * kMargin + rows * cellHeight + (rows - 1) * kGap;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kPaper);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Cells fill row by row: panel 5 lands in column 1 of row 2, both counted from 0.
    const int left = kMargin + static_cast<int>(i % kColumns) * (glassWidth + kGap);
    const int top = kMargin + static_cast<int>(i / kColumns) * (cellHeight + kGap);
    paste(sheet, label(all[i]), left, top);
    paste(sheet, all[i].glass, left, top + kLabelHeight + kLabelGap);
  }
  return sheet;
}

}  // namespace tools::picture_sheet
