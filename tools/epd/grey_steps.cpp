#include "grey_steps.h"

#include <algorithm>

#include "epd_gui.h"
#include "fonts.h"
#include "panel_steps.h"

namespace tools::epd {
namespace {

constexpr int kBitsPerByte = 8;
// Each level's grey (white, light grey, dark grey, black), which
// EPD_Grey_From_Picture takes to that level.
constexpr std::uint8_t kGreyOfLevel[] = {255, 170, 85, 0};
// Drive times in ms: dense near white, where the glass moves fastest, up to
// the clear's own length; every one a whole number of frames.
constexpr std::uint16_t kPatchMs[] = {80,  160, 240,  320,  400,  480,
                                      640, 800, 1000, 1280, 1600, 2000};
constexpr int kPatches = sizeof kPatchMs / sizeof kPatchMs[0];
constexpr int kRows = 2;
constexpr int kColumns = kPatches / kRows;
constexpr int kPatchesARefresh = 3;  // the card waveform's rows 1 to 3
static_assert(kPatches % kPatchesARefresh == 0, "every refresh drives three patches");
// A cell: the number at its left, the patch beside it, margins round both.
constexpr int kNumberColumn = 2;
constexpr int kNumberWidth = 16;  // two digits of Font12
constexpr int kMargin = 4;

void endGreyMode(const EPD_PanelRow &panel) {
  EPD_Grey_Exit(&panel);
  EPD_Panel_DeepSleep(&panel);
}

// The card's black-and-white frame: white, the patches' numbers in black.
std::vector<std::uint8_t> numbersFrame(const EPD_PanelRow &panel,
                                       const std::vector<CardPatch> &patches) {
  std::vector<std::uint8_t> frame(EPD_Panel_FrameBytes(&panel));
  Image_Init(frame.data(), static_cast<uint16_t>(panel.bytesPerLine * kBitsPerByte),
             panel.visibleHeight, EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  for (const CardPatch &patch : patches) {
    const int numberY = patch.y + (patch.height - Font12.height) / 2;
    Gui_Draw_Num(static_cast<uint16_t>(patch.x - kNumberWidth), static_cast<uint16_t>(numberY),
                 patch.number, &Font12, EPD_WHITE, EPD_BLACK);
  }
  return frame;
}

// The grey frame of up to three patches at levels 1 to 3, every other pixel
// at level 0, which the card's waveform holds: a landscape picture of the
// levels' greys, put in planes as the driver puts any grey picture.
std::vector<std::uint8_t> patchesFrame(const EPD_PanelRow &panel, const CardPatch *first,
                                       int count) {
  const int lines = panel.visibleHeight;
  const int rows = panel.bytesPerLine * kBitsPerByte;
  std::vector<std::uint8_t> greys(static_cast<std::size_t>(lines) * rows, kGreyOfLevel[0]);
  for (int i = 0; i < count; ++i) {
    const CardPatch &patch = first[i];
    const std::uint8_t grey = kGreyOfLevel[i + 1];
    for (int y = patch.y; y < patch.y + patch.height; ++y) {
      std::fill_n(&greys[static_cast<std::size_t>(y) * lines + patch.x], patch.width, grey);
    }
  }
  std::vector<std::uint8_t> planes(EPD_Grey_FrameBytes(&panel));
  EPD_Grey_From_Picture(&panel, greys.data(), planes.data());
  return planes;
}

}  // namespace

EPD_Fault showGreyFrame(const EPD_PanelRow &panel, const std::vector<std::uint8_t> &planes) {
  return onPanel([&panel, &planes] {
    if (EPD_Grey_Init(&panel, nullptr) != EPD_GREY_DONE) return;
    EPD_Grey_Display(&panel, planes.data());
    endGreyMode(panel);
  });
}

std::vector<CardPatch> cardPatches(const EPD_PanelRow &panel) {
  // Landscape: the frame's lines across, the glass's columns down.
  const int cellWidth = panel.visibleHeight / kColumns;
  const int cellHeight = panel.visibleWidth / kRows;
  std::vector<CardPatch> patches;
  for (int i = 0; i < kPatches; ++i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    const int x = column * cellWidth + kNumberWidth + kNumberColumn;
    const int y = row * cellHeight + kMargin;
    patches.push_back({i + 1, kPatchMs[i], x, y, cellWidth - kNumberWidth - kNumberColumn - kMargin,
                       cellHeight - 2 * kMargin});
  }
  return patches;
}

EPD_Fault showGreyCard(const EPD_PanelRow &panel, const std::vector<CardPatch> &patches) {
  const std::vector<std::uint8_t> numbers = numbersFrame(panel, patches);
  return onPanel([&panel, &patches, &numbers] {
    EPD_Panel_Init(&panel);
    EPD_Panel_Display(&panel, numbers.data());
    for (std::size_t first = 0; first + kPatchesARefresh <= patches.size();
         first += kPatchesARefresh) {
      const std::uint16_t times[kPatchesARefresh] = {
          patches[first].driveMs, patches[first + 1].driveMs, patches[first + 2].driveMs};
      if (EPD_Grey_Init_Patches(&panel, times) != EPD_GREY_DONE) return;
      EPD_Grey_Display(&panel, patchesFrame(panel, &patches[first], kPatchesARefresh).data());
    }
    endGreyMode(panel);
  });
}

}  // namespace tools::epd
