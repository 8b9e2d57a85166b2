// The UTF-8 calls with a font whose glyphs write their own number: which glyph
// each piece of a text draws, where its cell lands, and what the width says.
// Texts and the frame sit in heap blocks of exactly their size, so that the
// sanitizer build catches a read past a text's zero or a write past the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "epd_gui.h"
#include "epd_text.h"

namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 12;
constexpr int kAsciiGlyphs = 95;

// Glyph numbers: 0 to 94 for codes 32 to 126, then the extension in order,
// then the replacement.
constexpr uint32_t kExtensionCodes[] = {0xA0, 0xB0, 0xE9, 0x2026, 0x20AC};
constexpr int kExtensionGlyphs = 5;
constexpr int kReplacement = 127;
constexpr int kNbsp = 95, kDegree = 96, kEAcute = 97, kEllipsis = 98, kEuro = 99;

// Ink at the top-left pixel marks the cell; row 1 holds the number, most
// significant bit leftmost.
std::vector<uint8_t> markedGlyphs(int first, int count) {
  std::vector<uint8_t> glyphs(static_cast<size_t>(count) * kHeight, 0);
  for (int g = 0; g < count; ++g) {
    glyphs[g * kHeight] = 0x80;
    glyphs[g * kHeight + 1] = static_cast<uint8_t>((first + g) << 1);
  }
  return glyphs;
}

int glyph(char c) { return c - ' '; }

// A 128 x 24 frame, rotation 0 and no mirror: drawing x is buffer x.
constexpr int kFrameWidth = 128;
constexpr int kFrameHeight = 24;
constexpr int kFrameRowBytes = kFrameWidth / 8;

class Utf8Text : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(frame_.get(), 0xFF, kFrameRowBytes * kFrameHeight);
    Image_Init(frame_.get(), kFrameWidth, kFrameHeight, EPD_ROTATE_0, EPD_WHITE);
    Gui_SetMirror(EPD_MIRROR_NONE);
  }

  bool black(int x, int y) const {
    return (frame_[y * kFrameRowBytes + x / 8] & (0x80 >> (x % 8))) == 0;
  }

  // The glyph numbers of the cells on the row y, from x onwards, up to the
  // first unmarked cell.
  std::vector<int> cellsFrom(int x, int y) const {
    std::vector<int> numbers;
    for (; x + kWidth <= kFrameWidth && black(x, y); x += kWidth) {
      int number = 0;
      for (int k = 0; k < kWidth; ++k) number = number << 1 | (black(x + k, y + 1) ? 1 : 0);
      numbers.push_back(number);
    }
    return numbers;
  }

  const std::vector<uint8_t> ascii_ = markedGlyphs(0, kAsciiGlyphs);
  const std::vector<uint8_t> extension_ = markedGlyphs(kAsciiGlyphs, kExtensionGlyphs);
  const std::vector<uint8_t> replacement_ = markedGlyphs(kReplacement, 1);
  const GuiFont cell_{ascii_.data(), kWidth, kHeight};
  const GuiUtf8Font font_{&cell_, kExtensionCodes, extension_.data(), kExtensionGlyphs,
                          replacement_.data()};
  std::unique_ptr<uint8_t[]> frame_{new uint8_t[kFrameRowBytes * kFrameHeight]};
};

// A copy of `bytes` in a block that ends at its zero.
std::unique_ptr<char[]> exactText(const std::string &bytes) {
  std::unique_ptr<char[]> text(new char[bytes.size() + 1]);
  std::memcpy(text.get(), bytes.c_str(), bytes.size() + 1);
  return text;
}

constexpr int R = kReplacement;

struct Case {
  const char *what;
  std::string text;
  std::vector<int> glyphs;
};

const Case kCases[] = {
    {"empty", "", {}},
    {"ASCII from the fixed table", "Ab ~", {glyph('A'), glyph('b'), glyph(' '), glyph('~')}},
    {"two-byte Latin-1 letter", "caf\xC3\xA9", {glyph('c'), glyph('a'), glyph('f'), kEAcute}},
    {"a sign beside digits",
     "21.5 \xC2\xB0"
     "C",
     {glyph('2'), glyph('1'), glyph('.'), glyph('5'), glyph(' '), kDegree, glyph('C')}},
    {"first entry of the index", "\xC2\xA0", {kNbsp}},
    // The first code point of each length is that length's shortest form.
    {"U+0080, the first of two bytes, a control that draws nothing",
     "a\xC2\x80"
     "b",
     {glyph('a'), glyph('b')}},
    {"U+0800, the first of three bytes, lacking", "\xE0\xA0\x80", {R}},
    {"U+10000, the first of four bytes, lacking", "\xF0\x90\x80\x80", {R}},
    {"three-byte signs", "\xE2\x82\xAC\xE2\x80\xA6", {kEuro, kEllipsis}},
    {"code points the font lacks", "\xC2\xA1\xC3\xA8\xF0\x9F\x98\x80!", {R, R, R, glyph('!')}},
    {"the last code point is well formed but lacking", "\xF4\x8F\xBF\xBF", {R}},
    {"stray continuation bytes",
     "\x80"
     "a\xBF",
     {R, glyph('a'), R}},
    {"sequence cut short by another character",
     "\xE2\x82"
     "a",
     {R, R, glyph('a')}},
    {"sequence cut short by the end", "a\xF0\x9F\x98", {glyph('a'), R, R, R}},
    {"lead byte alone at the end", "\xC3", {R}},
    {"overlong two-byte form", "\xC0\xAF", {R, R}},
    {"overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
    {"overlong four-byte form", "\xF0\x82\x82\xAC", {R, R, R, R}},
    {"first surrogate", "\xED\xA0\x80", {R, R, R}},
    {"last surrogate", "\xED\xBF\xBF", {R, R, R}},
    {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"bytes that never lead", "\xF8\xFF", {R, R}},
    {"control characters draw nothing and take no cell",
     "a\tb\r\x7F"
     "c\xC2\x85"
     "d",
     {glyph('a'), glyph('b'), glyph('c'), glyph('d')}},
};

TEST_F(Utf8Text, EachPieceDrawsItsGlyphInTheNextCell) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const auto text = exactText(c.text);
    Gui_Draw_Utf8(0, 0, text.get(), &font_, 255, 0);
    EXPECT_EQ(cellsFrom(0, 0), c.glyphs);
  }
}

TEST_F(Utf8Text, WidthIsTheCellsThatAreDrawn) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.what);
    const auto text = exactText(c.text);
    EXPECT_EQ(Gui_Text_Width(text.get(), &font_), c.glyphs.size() * kWidth);
  }
}

TEST_F(Utf8Text, NewlineStartsTheNextLineAtTheStartingColumn) {
  const auto text = exactText("abc\n\xC3\xA9");
  Gui_Draw_Utf8(14, 0, text.get(), &font_, 255, 0);
  EXPECT_EQ(cellsFrom(14, 0), (std::vector<int>{glyph('a'), glyph('b'), glyph('c')}));
  EXPECT_EQ(cellsFrom(14, 12), (std::vector<int>{kEAcute}));
  EXPECT_EQ(Gui_Text_Width(text.get(), &font_), 3u * kWidth) << "the widest line";
}

TEST_F(Utf8Text, ALineBelowTheAreaGoesBackToTheFirstLineOneCellRight) {
  // The frame is two lines high: the third line is placed as a wrap past the
  // bottom would place it.
  const auto text = exactText("a\n\nb");
  Gui_Draw_Utf8(14, 0, text.get(), &font_, 255, 0);
  EXPECT_EQ(cellsFrom(14, 0), (std::vector<int>{glyph('a'), glyph('b')}));
}

TEST_F(Utf8Text, WrapsAsTheFixedStringCallDoes) {
  // Same placement rules: compare the frames cell for cell with the same
  // glyphs given as ASCII to Gui_Draw_Str.
  const char *const asciiText = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop";
  for (uint16_t x : {0, 100, 121, 122, 65530}) {
    for (uint16_t y : {0, 6, 12, 13}) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      SetUp();
      Gui_Draw_Str(x, y, asciiText, &cell_, EPD_BLACK, EPD_WHITE);
      std::vector<uint8_t> expected(frame_.get(), frame_.get() + kFrameRowBytes * kFrameHeight);
      SetUp();
      Gui_Draw_Utf8(x, y, asciiText, &font_, 0, 255);
      EXPECT_EQ(std::vector<uint8_t>(frame_.get(), frame_.get() + kFrameRowBytes * kFrameHeight),
                expected);
    }
  }
}

TEST_F(Utf8Text, PaintsTheBackgroundUnlessItIs255) {
  const auto text = exactText("\xE2\x82\xAC");
  std::memset(frame_.get(), 0x00, kFrameRowBytes * kFrameHeight);
  Gui_Draw_Utf8(7, 0, text.get(), &font_, 255, 0);
  EXPECT_TRUE(black(8, 5)) << "transparent: the paper stays as it was";
  Gui_Draw_Utf8(7, 0, text.get(), &font_, 1, 0);
  EXPECT_FALSE(black(8, 5)) << "painted: the cell's paper is white";
  EXPECT_TRUE(black(6, 5) && black(14, 5)) << "and nothing outside the cell";
}

TEST_F(Utf8Text, NullTextOrFontDrawsNothing) {
  Gui_Draw_Utf8(0, 0, nullptr, &font_, 0, 0);
  Gui_Draw_Utf8(0, 0, "a", nullptr, 0, 0);
  EXPECT_EQ(cellsFrom(0, 0), std::vector<int>{});
  EXPECT_EQ(Gui_Text_Width(nullptr, &font_), 0u);
  EXPECT_EQ(Gui_Text_Width("a", nullptr), 0u);
}

// A font's index ends at its count, whatever its arrays hold past it. Each
// index here is one entry longer than its count, that entry the code point
// drawn, with its glyph behind it: a lookup that read one entry too far would
// draw that glyph instead of the replacement.
TEST_F(Utf8Text, ACodePointOnePastTheIndexIsNotRead) {
  static constexpr uint32_t kConsecutiveCodes[] = {0xA0, 0xA1, 0xA2};
  struct IndexCase {
    const char *what;
    const uint32_t *codes;
    uint16_t count;
    std::string text;  // codes[count]
  };
  const IndexCase cases[] = {
      {"consecutive codes: the code's own offset is one past the end", kConsecutiveCodes, 2,
       "\xC2\xA2"},
      {"codes with gaps: the search runs to the end", kExtensionCodes, kExtensionGlyphs - 1,
       "\xE2\x82\xAC"},
  };
  for (const IndexCase &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const GuiUtf8Font shorter{&cell_, c.codes, extension_.data(), c.count, replacement_.data()};
    const auto text = exactText(c.text);
    Gui_Draw_Utf8(0, 0, text.get(), &shorter, 255, 0);
    EXPECT_EQ(cellsFrom(0, 0), std::vector<int>{kReplacement});
  }
}

std::vector<int> glyphs(const std::string &ascii) {
  std::vector<int> numbers;
  for (char c : ascii) numbers.push_back(glyph(c));
  return numbers;
}

// A box of five cells by two lines at (7, 0).
constexpr uint16_t kBoxX = 7;
constexpr uint16_t kBoxWidth = 5 * kWidth;
constexpr uint16_t kBoxHeight = 2 * kHeight;

TEST_F(Utf8Text, BoxBreaksAtSpacesAndReturnsWhatFitted) {
  struct BoxCase {
    const char *what;
    std::string text;
    std::string first, second;  // the lines as drawn
    size_t fitted;              // bytes laid out
  };
  const BoxCase cases[] = {
      {"one line that fills the box", "ab cd", "ab cd", "", 5},
      {"a word that does not fit moves down", "ab cde", "ab", "cde", 6},
      {"the last run of spaces is the break", "a b  cde", "a b", "cde", 8},
      {"spaces at the end of a full line go with the break", "abcde   fg", "abcde", "fg", 10},
      {"a word longer than a line breaks between characters", "abcdefgh", "abcde", "fgh", 8},
      {"so it does after leading spaces, rather than leave the line empty", "  abcdefgh", "  abc",
       "defgh", 10},
      {"a long word after a short one starts on its own line", "a bcdefgh", "a", "bcdef", 7},
      {"a newline breaks", "ab\ncd", "ab", "cd", 5},
      {"an empty line from two newlines", "ab\n\ncd", "ab", "", 4},
      {"what does not fit is left", "ab cd ef gh", "ab cd", "ef gh", 11},
      {"the third line is left from its first byte", "abc def ghi", "abc", "def", 8},
      {"empty", "", "", "", 0},
  };
  for (const BoxCase &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const auto text = exactText(c.text);
    EXPECT_EQ(Gui_Draw_Utf8_Box(kBoxX, 0, kBoxWidth, kBoxHeight, text.get(), &font_, EPD_ALIGN_LEFT,
                                255, 0),
              c.fitted);
    EXPECT_EQ(cellsFrom(kBoxX, 0), glyphs(c.first));
    EXPECT_EQ(cellsFrom(kBoxX, kHeight), glyphs(c.second));
    EXPECT_FALSE(black(kBoxX - 1, 0) || black(kBoxX + kBoxWidth, 0)) << "nothing outside the box";
  }
}

TEST_F(Utf8Text, BoxAlignsEachLineWithoutItsTrailingSpaces) {
  struct AlignCase {
    uint16_t align;
    int firstLineX, secondLineX;
  };
  // "ab" leaves 3 cells (21 pixels) spare, "cde" 2 cells (14 pixels).
  const AlignCase cases[] = {
      {EPD_ALIGN_LEFT, kBoxX, kBoxX},
      {EPD_ALIGN_CENTRE, kBoxX + 10, kBoxX + 7},
      {EPD_ALIGN_RIGHT, kBoxX + 21, kBoxX + 14},
  };
  for (const AlignCase &c : cases) {
    SCOPED_TRACE(c.align);
    SetUp();
    const auto text = exactText("ab   cde  ");
    EXPECT_EQ(
        Gui_Draw_Utf8_Box(kBoxX, 0, kBoxWidth, kBoxHeight, text.get(), &font_, c.align, 255, 0),
        10u);
    EXPECT_EQ(cellsFrom(c.firstLineX, 0), glyphs("ab"));
    EXPECT_EQ(cellsFrom(c.secondLineX, kHeight), glyphs("cde"));
  }
}

TEST_F(Utf8Text, BoxCountsBytesOfUtf8AndFitsNothingInATooSmallBox) {
  const auto text = exactText("\xC3\xA9t\xC3\xA9 caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(
      Gui_Draw_Utf8_Box(kBoxX, 0, kBoxWidth, kHeight, text.get(), &font_, EPD_ALIGN_LEFT, 255, 0),
      6u)
      << "\"\xC3\xA9t\xC3\xA9\" and its space";
  EXPECT_EQ(cellsFrom(kBoxX, 0), (std::vector<int>{kEAcute, glyph('t'), kEAcute}));
  SetUp();
  EXPECT_EQ(Gui_Draw_Utf8_Box(kBoxX, 0, kWidth - 1, kBoxHeight, text.get(), &font_, EPD_ALIGN_LEFT,
                              255, 0),
            0u);
  EXPECT_EQ(Gui_Draw_Utf8_Box(kBoxX, 0, kBoxWidth, kHeight - 1, text.get(), &font_, EPD_ALIGN_LEFT,
                              255, 0),
            0u);
  EXPECT_EQ(cellsFrom(kBoxX, 0), std::vector<int>{});
}

}  // namespace
