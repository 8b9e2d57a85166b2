// fontgen's reading of BDF files: every size a file declares is held to the
// cells fontgen lays out on the line that declares it, before anything of
// that size is made, and the message names the line.
#include "bdf_font.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cell_font.h"

namespace {

using Lines = std::vector<std::string>;

// A font of one glyph: line 3 is its ascent, 4 its descent, 8 the advance
// and 9 the box of its 'A'.
Lines tinyBdf() {
  return {"STARTFONT 2.1",
          "STARTPROPERTIES 2",
          "FONT_ASCENT 4",
          "FONT_DESCENT 1",
          "ENDPROPERTIES",
          "STARTCHAR A",
          "ENCODING 65",
          "DWIDTH 4 0",
          "BBX 2 3 1 0",
          "BITMAP",
          "C0",
          "40",
          "C0",
          "ENDCHAR",
          "ENDFONT"};
}

std::string errorOf(const Lines &lines) {
  std::string text;
  for (const std::string &line : lines) text += line + "\n";
  std::istringstream in(text);
  try {
    tools::fontgen::readBdfFont(in, "t.bdf");
  } catch (const tools::fontgen::FontArtError &error) {
    return error.what();
  }
  return "(accepted)";
}

TEST(BdfFont, RefusesASizePastTheLargestCellOnTheLineThatDeclaresIt) {
  struct Case {
    std::vector<std::pair<int, const char *>> lines;  // line number, what it says instead
    const char *message;
  };
  const Case cases[] = {
      {{{3, "FONT_ASCENT 99999999"}}, "t.bdf:3: FONT_ASCENT 99999999 is outside 1 to 64"},
      {{{3, "FONT_ASCENT 100000"}}, "t.bdf:3: FONT_ASCENT 100000 is outside 1 to 64"},
      {{{3, "FONT_ASCENT 65"}}, "t.bdf:3: FONT_ASCENT 65 is outside 1 to 64"},
      {{{3, "FONT_ASCENT 0"}}, "t.bdf:3: FONT_ASCENT 0 is outside 1 to 64"},
      {{{3, "FONT_ASCENT 99999999999999999999"}},
       "t.bdf:3: FONT_ASCENT 99999999999999999999 is outside 1 to 64"},
      {{{3, "FONT_ASCENT 1e3"}}, "t.bdf:3: FONT_ASCENT \"1e3\" is not a whole number"},
      {{{4, "FONT_DESCENT -1"}}, "t.bdf:4: FONT_DESCENT -1 is outside 0 to 64"},
      {{{3, "FONT_ASCENT 40"}, {4, "FONT_DESCENT 25"}},
       "t.bdf:4: FONT_ASCENT 40 and FONT_DESCENT 25 make cells 65 rows tall, more than 64"},
      {{{8, "DWIDTH 2000000000 0"}}, "t.bdf:8: DWIDTH 2000000000 is outside 0 to 64"},
      {{{8, "DWIDTH 65 0"}}, "t.bdf:8: DWIDTH 65 is outside 0 to 64"},
      {{{9, "BBX 65 3 1 0"}}, "t.bdf:9: BBX width 65 is outside 0 to 64"},
      {{{9, "BBX 2 99999999 1 0"}}, "t.bdf:9: BBX height 99999999 is outside 0 to 64"},
      {{{9, "BBX 2 3 -65 0"}}, "t.bdf:9: BBX x offset -65 is outside -64 to 64"},
      {{{9, "BBX 2 3 1 2147483647"}}, "t.bdf:9: BBX y offset 2147483647 is outside -64 to 64"},
      {{{9, "BBX 2 3 1"}}, "t.bdf:9: BBX y offset has no number"},
  };
  for (const Case &c : cases) {
    Lines lines = tinyBdf();
    for (const auto &[number, text] : c.lines) lines[number - 1] = text;
    EXPECT_EQ(errorOf(lines), c.message);
  }
}

// The largest of each: 64 rows of ascent, an advance and a box of 64, and a
// glyph as far from the pen as a cell is wide.
TEST(BdfFont, ReadsAFontAtTheLimits) {
  std::istringstream in(
      "STARTFONT 2.1\nFONT_ASCENT 64\nFONT_DESCENT 0\n"
      "STARTCHAR A\nENCODING 65\nDWIDTH 64 0\nBBX 64 1 0 63\nBITMAP\nFFFFFFFFFFFFFFFF\nENDCHAR\n"
      "STARTCHAR B\nENCODING 66\nDWIDTH 0 0\nBBX 0 0 -64 -64\nBITMAP\nENDCHAR\nENDFONT\n");
  const tools::fontgen::CellFont font =
      tools::fontgen::fitIntoCells(tools::fontgen::readBdfFont(in, "t.bdf"), "Big");
  EXPECT_EQ(font.ascii.width, 64);
  EXPECT_EQ(font.ascii.height, 64);
  const std::vector<std::string> &a = font.ascii.glyphs['A' - 32].rows;
  EXPECT_EQ(a.front(), std::string(64, '#'));
  EXPECT_EQ(a.back(), std::string(64, '.'));
  EXPECT_TRUE(font.clipped.empty());
}

}  // namespace
