// fontgen beyond the ASCII art: glyphs built from letters and marks, the
// faults it names, and a BDF font set into cells.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bdf_font.h"
#include "cell_font.h"
#include "extension_art.h"
#include "font_art.h"

namespace {

using Rows = std::vector<std::string>;

// A 3 x 5 font: every ASCII glyph blank but 'o', 'E' and '!'.
tools::fontgen::FontArt tinyFont() {
  tools::fontgen::FontArt font;
  font.name = "Tiny";
  font.width = 3;
  font.height = 5;
  for (int code = 32; code <= 126; ++code) {
    Rows rows(5, "...");
    if (code == 'o') rows = {"...", "...", "###", "#.#", "###"};
    if (code == 'E') rows = {"###", "#..", "#..", "#..", "###"};
    if (code == '!') rows = {".#.", ".#.", ".#.", "...", ".#."};
    font.glyphs.push_back({code, rows});
  }
  return font;
}

const char *const kMarks =
    "extension Tiny\n"
    "mark acute 0\n"
    "..#\n.#.\n...\n...\n...\n"
    "mark ring 2\n"
    ".#.\n...\n...\n...\n...\n"
    "mark bar\n"
    "...\n...\n...\n###\n...\n"
    "replacement\n"
    "###\n#.#\n#.#\n#.#\n###\n";

tools::fontgen::ExtensionArt readExtension(const std::string &glyphs) {
  std::istringstream in(std::string(kMarks) + glyphs);
  return tools::fontgen::readExtensionArt(in, "fonts/tiny_extension.txt", tinyFont());
}

std::string errorOf(const std::string &glyphs) {
  try {
    readExtension(glyphs);
  } catch (const tools::fontgen::FontArtError &error) {
    return error.what();
  }
  return "(accepted)";
}

TEST(ExtensionArt, BuildsGlyphsFromLettersAndMarks) {
  const tools::fontgen::ExtensionArt art = readExtension(
      "U+00A1 '\xC2\xA1' = '!' turned\n"
      "U+00A4 = 'o' mirrored + bar\n"
      "U+00C9 '\xC3\x89' = 'E' + acute\n"
      "U+00F3 '\xC3\xB3' = 'o' + acute\n"
      "U+20AC '\xE2\x82\xAC'\n"
      "#..\n###\n#..\n###\n#..\n");
  ASSERT_EQ(art.glyphs.size(), 5u);
  EXPECT_EQ(art.glyphs[0].rows, (Rows{".#.", "...", ".#.", ".#.", ".#."}));
  EXPECT_EQ(art.glyphs[1].rows, (Rows{"...", "...", "###", "###", "###"}));
  // The E is two rows too tall for the accent: two of its repeated rows go,
  // and it keeps its baseline.
  EXPECT_EQ(art.glyphs[2].rows, (Rows{"..#", ".#.", "###", "#..", "###"}));
  EXPECT_EQ(art.glyphs[3].rows, (Rows{"..#", ".#.", "###", "#.#", "###"}));
  EXPECT_EQ(art.glyphs[4].code, 0x20ACu);
  EXPECT_EQ(art.replacement, (Rows{"###", "#.#", "#.#", "#.#", "###"}));
}

TEST(ExtensionArt, NamesTheLineAndGlyphOfAFault) {
  struct Bad {
    const char *glyphs;
    const char *message;
  };
  const Bad cases[] = {
      {"U+00CB = 'E' + ring\n",
       "fonts/tiny_extension.txt:26: U+00CB: mark ring does not fit above 'E' even with every "
       "repeated row dropped; draw the glyph instead"},
      {"U+00E9 = 'o'\nU+00E8 = 'o'\n",
       "fonts/tiny_extension.txt:27: U+00E8: comes after U+00E9; glyphs go in ascending code "
       "order, each once"},
      {"U+00E9 'e' = 'o'\n",
       "fonts/tiny_extension.txt:26: U+00E9: labelled 'e', which is not the character U+00E9"},
      {"U+00E9 = 'o' + grave\n",
       "fonts/tiny_extension.txt:26: U+00E9: no mark named \"grave\" above it"},
      {"U+0041 = 'o'\n",
       "fonts/tiny_extension.txt:26: U+0041: codes up to 126 belong to the font's own art"},
      {"U+00E9\n..#\n.#.\n", "fonts/tiny_extension.txt:28: U+00E9: has 2 rows, expected 5"},
  };
  for (const Bad &c : cases) EXPECT_EQ(errorOf(c.glyphs), c.message) << c.glyphs;
}

// Two glyphs of a BDF font: a 2-wide 'A' standing on the baseline one column
// right of the pen, and a 'g' hanging one row below it, in a font 4 rows
// above the baseline and 1 below.
const char *const kBdf =
    "STARTFONT 2.1\n"
    "FONT -test-tiny\n"
    "SIZE 5 75 75\n"
    "FONTBOUNDINGBOX 4 5 0 -1\n"
    "STARTPROPERTIES 2\n"
    "FONT_ASCENT 4\n"
    "FONT_DESCENT 1\n"
    "ENDPROPERTIES\n"
    "CHARS 2\n"
    "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 2 3 1 0\nBITMAP\n"
    "C0\n40\nC0\nENDCHAR\n"
    "STARTCHAR g\nENCODING 103\nSWIDTH 500 0\nDWIDTH 3 0\nBBX 3 2 0 -1\nBITMAP\n"
    "E0\n20\nENDCHAR\n"
    "ENDFONT\n";

TEST(CellFont, SetsABdfFontIntoCellsOfTheWidestAdvance) {
  std::istringstream in(kBdf);
  const tools::fontgen::CellFont font =
      tools::fontgen::fitIntoCells(tools::fontgen::readBdfFont(in, "tiny.bdf"), "T");
  EXPECT_EQ(font.ascii.width, 4);
  EXPECT_EQ(font.ascii.height, 5);
  EXPECT_EQ(font.baseline, 3);
  EXPECT_EQ(font.ascii.glyphs['A' - 32].rows, (Rows{"....", ".##.", "..#.", ".##.", "...."}));
  // A narrower advance is centred: half a column rounds down.
  EXPECT_EQ(font.ascii.glyphs['g' - 32].rows, (Rows{"....", "....", "....", "###.", "..#."}));
  EXPECT_EQ(font.ascii.glyphs['B' - 32].rows, (Rows(5, "....")));
  EXPECT_TRUE(font.extension.glyphs.empty()) << "the file has nothing beyond ASCII";
  EXPECT_TRUE(font.clipped.empty());
}

TEST(CellFont, InkPastTheAdvanceWidensTheCellAndIsMovedIn) {
  // An 'R' whose three columns of ink start one left of the pen and reach
  // past its advance of two, as outline fonts' bold letters do.
  std::istringstream in(
      "STARTFONT 2.1\nSTARTPROPERTIES 2\nFONT_ASCENT 1\nFONT_DESCENT 0\nENDPROPERTIES\n"
      "STARTCHAR R\nENCODING 82\nDWIDTH 2 0\nBBX 3 1 -1 0\nBITMAP\nE0\nENDCHAR\nENDFONT\n");
  const tools::fontgen::CellFont font =
      tools::fontgen::fitIntoCells(tools::fontgen::readBdfFont(in, "r.bdf"), "R");
  EXPECT_EQ(font.ascii.width, 3);
  EXPECT_EQ(font.ascii.glyphs['R' - 32].rows, (Rows{"###"}));
  EXPECT_TRUE(font.clipped.empty());
}

}  // namespace
