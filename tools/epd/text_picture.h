// epd text's words as a picture: its lines in one of the fonts, or laid out
// in a box, each line aligned.
#pragma once

#include <string>

#include "epd_text.h"
#include "option_values.h"
#include "png_file.h"

namespace tools::epd {

struct TextLayout {
  int fontHeight = command_line::kDefaultFontHeight;
  // The box the lines wrap in; without one, as wide as the widest line.
  bool boxGiven = false;
  int boxWidth = 0;
  int boxHeight = 0;
  bool alignGiven = false;
  int align = EPD_ALIGN_LEFT;
};

// The UTF-8 font whose cells are `height` rows tall, or null.
const GuiUtf8Font *fontOfHeight(int height);

// The words as typed, with \n read as a newline and \\ as one backslash, so
// that a line break needs no $'...' quoting in the shell.
std::string withLineBreaks(const std::string &words);

// text black on white: without a box, its lines as Gui_Draw_Utf8 draws them
// (the widest line's width by the lines' height, each line aligned in that
// width); with one, the whole box as Gui_Draw_Utf8_Box fills it. False with
// the reason when the text draws nothing or does not fit its box.
bool textPicture(const std::string &text, const TextLayout &layout, support::GrayPicture &picture,
                 std::string &problem);

}  // namespace tools::epd
