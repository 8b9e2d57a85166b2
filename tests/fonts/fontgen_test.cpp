// fontgen's reading of text art: what it accepts, how it packs rows into
// bytes, and the messages that point a designer at the faulty line.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "font_art.h"
#include "font_source.h"

namespace {

using Lines = std::vector<std::string>;

// A font of two-row glyphs, every glyph blank: line 1 a comment, line 2 the
// header, then for code c a blank line, the glyph line at 4 + 4 (c - 32) and its
// two rows. The tables below use the 11-wide one.
Lines blankArt(int width = 11) {
  // Only the width varies. The height stays at two rows, so a line number means the same glyph at
  // every width, and the whole art is 2 + 95 x 4 = 382 lines.
  Lines lines = {"# test font", "font Test " + std::to_string(width) + " 2"};
  const std::string paper(static_cast<std::size_t>(width), '.');
  for (int code = 32; code <= 126; ++code) {
    lines.push_back("");
    lines.push_back(std::to_string(code) + " '" + static_cast<char>(code) + "'");
    lines.push_back(paper);
    lines.push_back(paper);
  }
  return lines;
}

// Every line ends in a newline, the last one too, so lines[n - 1] is line n of the text as a
// message counts it.
std::string joined(const Lines &lines) {
  std::string text;
  for (const std::string &line : lines) text += line + "\n";
  return text;
}

// The text comes from memory; the path is passed along as the name that the expected messages
// start with.
tools::fontgen::FontArt read(const Lines &lines) {
  std::istringstream in(joined(lines));
  return tools::fontgen::readFontArt(in, "fonts/test.txt");
}

// Gives the message of a FontArtError, or "(accepted)" when the art was read, a text that equals
// none of the expected messages. An exception of another type passes through and fails the test.
std::string errorOf(const Lines &lines) {
  try {
    read(lines);
  } catch (const tools::fontgen::FontArtError &error) {
    return error.what();
  }
  return "(accepted)";
}

// One way to spoil good art, and the whole message it must raise, compared character for character
// with its line number.
struct BadArt {
  const char *fault;
  std::function<void(Lines &)> spoil;  // lines are indexed from 0: line n is lines[n - 1]
  const char *message;
};

const BadArt kBadArt[] = {
    {"narrow row", [](Lines &l) { l[138 - 1] = ".........."; },
     "fonts/test.txt:138: glyph 65 'A': row 1 is 10 cells wide, expected 11"},
    {"stray character", [](Lines &l) { l[141 - 1] = "..x........"; },
     "fonts/test.txt:141: glyph 66 'B': row 0 may hold only '#' and '.', found \"..x........\""},
    {"missing row", [](Lines &l) { l.erase(l.begin() + 146 - 1); },
     "fonts/test.txt:146: glyph 67 'C': has 1 rows, expected 2"},
    {"extra row", [](Lines &l) { l.insert(l.begin() + 151, "..........."); },
     "fonts/test.txt:152: glyph 68 'D': has more than 2 rows"},
    {"glyph out of order", [](Lines &l) { l[152 - 1] = "70 'F'"; },
     "fonts/test.txt:152: expected the line \"69 'E'\" starting glyph 69 'E', found \"70 'F'\""},
    {"character not matching its code", [](Lines &l) { l[152 - 1] = "69 'e'"; },
     "fonts/test.txt:152: expected the line \"69 'E'\" starting glyph 69 'E', found \"69 'e'\""},
    {"ink in the space", [](Lines &l) { l[6 - 1] = ".....#....."; },
     "fonts/test.txt:6: glyph 32 ' ': the space must be blank, row 1 has ink"},
    {"last glyph missing", [](Lines &l) { l.resize(l.size() - 4); },
     "fonts/test.txt:378: file ends where glyph 126 '~' should start (94 of 95 glyphs found)"},
    {"text after the last glyph", [](Lines &l) { l.push_back("127 ' '"); },
     "fonts/test.txt:383: text after the last glyph (glyph 126 '~'): \"127 ' '\""},
    {"name not an identifier", [](Lines &l) { l[2 - 1] = "font 12pt 11 2"; },
     "fonts/test.txt:2: font name \"12pt\" is not a C identifier"},
    {"name a keyword", [](Lines &l) { l[2 - 1] = "font int 11 2"; },
     "fonts/test.txt:2: font name \"int\" is not a C identifier"},
    {"header without height", [](Lines &l) { l[2 - 1] = "font Test 11"; },
     "fonts/test.txt:2: expected the header \"font NAME WIDTH HEIGHT\", found \"font Test 11\""},
};

TEST(FontArt, RejectsFaultsNamingTheLineAndGlyph) {
  for (const BadArt &bad : kBadArt) {
    // Each case spoils fresh art, since a line erased for one would shift the numbers expected of
    // the next.
    Lines lines = blankArt();
    bad.spoil(lines);
    EXPECT_EQ(errorOf(lines), bad.message) << bad.fault;
  }
}

// Eleven cells take two bytes, with the last five bits blank. Row 0 is 10000000 00100000, so 0x80
// 0x20; row 1 is 01010101 01000000, so 0x55 0x40.
TEST(FontArt, PacksRowsMostSignificantBitLeftmostWithBlankPadding) {
  Lines lines = blankArt();
  lines[9 - 1] = "#.........#";   // glyph 33 '!', row 0
  lines[10 - 1] = ".#.#.#.#.#.";  // row 1
  const tools::fontgen::FontArt font = read(lines);
  const std::vector<std::uint8_t> table = tools::fontgen::packGlyphTable(font);

  // 95 glyphs of two rows of two bytes make 380. A wrong size must end the test here, because the
  // iterators below rely on at least 8 bytes.
  ASSERT_EQ(table.size(), 95u * 4u);
  // Glyph 33 is second in the table, after the four bytes of the space.
  const std::vector<std::uint8_t> exclamation(table.begin() + 4, table.begin() + 8);
  EXPECT_EQ(exclamation, (std::vector<std::uint8_t>{0x80, 0x20, 0x55, 0x40}));
  for (std::size_t i = 8; i < table.size(); ++i) EXPECT_EQ(table[i], 0) << "byte " << i;
}

// A width that is a whole number of bytes needs no padding byte.
TEST(FontArt, WidthsOfWholeBytesPackWithoutAPaddingByte) {
  struct Case {
    int width;
    std::size_t bytesPerRow;
    std::vector<std::uint8_t> fullRow;
  };
  const Case cases[] = {{8, 1, {0xFF}}, {16, 2, {0xFF, 0xFF}}};
  for (const Case &c : cases) {
    Lines lines = blankArt(c.width);
    lines[9 - 1] = std::string(static_cast<std::size_t>(c.width), '#');  // glyph 33 '!', row 0
    const std::vector<std::uint8_t> table = tools::fontgen::packGlyphTable(read(lines));

    const std::size_t glyphBytes = 2 * c.bytesPerRow;
    // 8 wide gives 95 x 2 = 190 bytes and 16 wide gives 380; a padding byte in each row would add
    // another 190.
    ASSERT_EQ(table.size(), 95u * glyphBytes) << c.width << " wide";
    const auto row0 = table.begin() + static_cast<std::ptrdiff_t>(glyphBytes);
    EXPECT_EQ(std::vector<std::uint8_t>(row0, row0 + static_cast<std::ptrdiff_t>(c.bytesPerRow)),
              c.fullRow)
        << c.width << " wide";
  }
}

TEST(FontSource, SaysHowToRegenerateAndDefinesTableAndRecord) {
  Lines lines = blankArt();
  lines[9 - 1] = "#.........#";
  const std::string source = tools::fontgen::fontSource(read(lines), "fonts/test.txt");

  EXPECT_EQ(source.substr(0, source.find('\n')),
            "// Generated from fonts/test.txt by tools/fontgen: "
            "cmake --build build/default --target fonts");
  EXPECT_NE(source.find("const uint8_t Test_Table[380] = {\n"), std::string::npos);
  // Row 0 packs to 0x80 0x20 and the untouched row 1 to two zero bytes, all four on one line under
  // the glyph's comment.
  EXPECT_NE(source.find("    // 33 '!'\n    0x80, 0x20, 0x00, 0x00,\n"), std::string::npos);
  EXPECT_NE(source.find("\nconst GuiFont Test = {Test_Table, 11, 2};\n"), std::string::npos);
}

}  // namespace
