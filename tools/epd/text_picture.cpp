/*
 * Draws text with the GUI library into a scratch frame in the panel's memory order, then reads
 * that frame back as a grey picture. The drawing calls take no buffer: they work on the one
 * Image_Init was last given, so it has to run before them.
 */
#include "text_picture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "epd_gui.h"
#include "memory_order.h"
#include "panel_geometry.h"
#include "printable_text.h"

namespace tools::epd {
namespace {

constexpr char kEscape = '\\';

// With 8 bits a byte, 20 rows become 24 and 24 stay 24.
int roundedUpToBytes(int rows) {
  return (rows + imaging::kBitsPerByte - 1) / imaging::kBitsPerByte * imaging::kBitsPerByte;
}

}  // namespace

const GuiUtf8Font *fontOfHeight(int height) {
// Each entry of the font list becomes one if, so a font added to the list is found here without
// further change.
#define EPD_FONT_OF_HEIGHT(name, width, cellHeight, baseline) \
  if (height == (cellHeight)) return &name##_Utf8;
  EPD_FONT_LIST(EPD_FONT_OF_HEIGHT)
#undef EPD_FONT_OF_HEIGHT
  return nullptr;
}

std::string withLineBreaks(const std::string &words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // A backslash that ends the words, or stands before another character, is kept as typed. Two
    // backslashes and an n give one backslash and an n, because the pair is used up together.
    const bool escaped = words[i] == kEscape && i + 1 < words.size();
    if (escaped && words[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else if (escaped && words[i + 1] == kEscape) {
      text += kEscape;
      ++i;
    } else {
      text += words[i];
    }
  }
  return text;
}

bool textPicture(const std::string &text, const TextLayout &layout, support::GrayPicture &picture,
                 std::string &problem) {
  const GuiUtf8Font *font = fontOfHeight(layout.fontHeight);
  // A newline at the end counts as starting one more, empty line.
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const int width =
      layout.boxGiven ? layout.boxWidth : static_cast<int>(Gui_Text_Width(text.c_str(), font));
  const int height = layout.boxGiven ? layout.boxHeight : lines * font->ascii->height;
  if (width == 0) {
    problem = "draws nothing";
    return false;
  }
  // Drawn as on a landscape frame of the text's size, then read back.
  const imaging::FrameGeometry scratch{width, roundedUpToBytes(height), height};
  const imaging::Layout order = imaging::Layout::frame(scratch);
  std::vector<std::uint8_t> bytes(order.totalBytes(), 0);
  Image_Init(bytes.data(), static_cast<std::uint16_t>(scratch.memoryRows),
             static_cast<std::uint16_t>(scratch.width), EPD_ROTATE_90, EPD_WHITE);
  Gui_Clear(EPD_WHITE);
  if (layout.boxGiven || layout.alignGiven) {
    const std::uint32_t laidOut = Gui_Draw_Utf8_Box(
        0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), text.c_str(),
        font, static_cast<std::uint16_t>(layout.align), EPD_WHITE, EPD_BLACK);
    // laidOut counts bytes of text, not characters, so it also marks where the left-over words
    // begin. The caller's picture is untouched on this path.
    if (laidOut < text.size()) {
      problem = "does not fit the box of " + std::to_string(width) + " x " +
                std::to_string(height) + " in the font " + std::to_string(layout.fontHeight) +
                " rows tall: " + support::quoted(text.substr(laidOut)) +
                " is left over; give a larger --box or a smaller --font";
      return false;
    }
  } else {
    Gui_Draw_Utf8(0, 0, text.c_str(), font, EPD_WHITE, EPD_BLACK);
  }
  picture = imaging::toLandscape(bytes, order);
  // Drops the rows added to fill whole bytes. They lie at the end of the row-by-row pixels, so for
  // 100 x 20 cutting 2400 pixels to 2000 is enough.
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  return true;
}

}  // namespace tools::epd
