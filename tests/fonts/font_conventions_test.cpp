// The glyph tables as the text operations read them: layout, blank padding,
// one baseline per font and which glyphs may hang below it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include "fonts.h"

namespace {

// Holds the ASCII glyph tables to figures written out by hand in kFonts, so the font records are
// compared with a second source and not with themselves. The first test matches the build's font
// list with those rows. The FontTable fixture then runs once per row, finding each bitmap by
// arithmetic on the character code and reading it pixel by pixel. A wrong size or row width in
// kFonts would therefore shift every glyph the later tests look at. The last test pins the exact
// bytes of two glyphs.
struct FontCase {
  const char *name;
  const GuiFont *font;
  const uint8_t *table;
  std::size_t tableSize;
  int width;
  int height;
  int bytesPerRow;
  int baseline;  // lowest ink row of the capitals and digits
  const char *mayHangBelow;
};

void PrintTo(const FontCase &font, std::ostream *out) { *out << font.name; }

constexpr const char *kHangingGlyphs = "gjpqyQ()[]{},;/\\|_#$@";
// Differs from the list above only by the semicolon, which in the smallest font must stay on or
// above the baseline.
constexpr const char *kHangingGlyphsSmallest = "gjpqyQ()[]{},/\\|_#$@";

// sizeof gives the whole table only because the tables are declared as arrays with a known size;
// through a pointer it would give the pointer's size.
const FontCase kFonts[] = {
    {"Font8", &Font8, Font8_Table, sizeof Font8_Table, 5, 8, 1, 5, kHangingGlyphsSmallest},
    {"Font12", &Font12, Font12_Table, sizeof Font12_Table, 7, 12, 1, 8, kHangingGlyphs},
    {"Font16", &Font16, Font16_Table, sizeof Font16_Table, 11, 16, 2, 10, kHangingGlyphs},
    {"Font20", &Font20, Font20_Table, sizeof Font20_Table, 14, 20, 2, 13, kHangingGlyphs},
    {"Font24", &Font24, Font24_Table, sizeof Font24_Table, 17, 24, 3, 16, kHangingGlyphs},
};

constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;

// The list the build and the declarations are made from names these fonts,
// with the records' dimensions.
TEST(FontList, ListsTheFontsAboveWithTheirRecordsDimensions) {
  struct Listed {
    std::string name;
    const GuiFont *font;
    int width, height, baseline;
  };
// Expands each entry to its name as text, the address of its record and the three numbers, so
// Font8 becomes {"Font8", &Font8, 5, 8, 5}.
#define EPD_LISTED_FONT(name, width, height, baseline) {#name, &name, width, height, baseline},
  const Listed listed[] = {EPD_FONT_LIST(EPD_LISTED_FONT)};
#undef EPD_LISTED_FONT
  // Has to stop the test on a mismatch, because the loop indexes both arrays by the same i. The
  // order must agree as well as the count.
  ASSERT_EQ(std::size(listed), std::size(kFonts));
  for (std::size_t i = 0; i < std::size(kFonts); ++i) {
    EXPECT_EQ(listed[i].name, kFonts[i].name);
    EXPECT_EQ(listed[i].font, kFonts[i].font) << kFonts[i].name;
    EXPECT_EQ(listed[i].font->width, listed[i].width) << kFonts[i].name;
    EXPECT_EQ(listed[i].font->height, listed[i].height) << kFonts[i].name;
    EXPECT_EQ(listed[i].baseline, kFonts[i].baseline) << kFonts[i].name;
  }
}

class FontTable : public ::testing::TestWithParam<FontCase> {
 protected:
  const FontCase &f() const { return GetParam(); }

  std::size_t glyphBytes() const { return static_cast<std::size_t>(f().bytesPerRow) * f().height; }

  // Glyphs lie end to end from the space on, without an index. In Font12, 'A' is 65 - 32 = 33
  // glyphs of 12 bytes in, at byte 396. Codes outside 32 to 126 would point outside the table.
  const uint8_t *rowBytes(int code, int row) const {
    return f().table + (code - kFirstCode) * glyphBytes() + row * f().bytesPerRow;
  }

  // The top bit is the leftmost pixel, so column 9 is byte 1, mask 0x40.
  bool ink(int code, int row, int column) const {
    return rowBytes(code, row)[column / 8] & (0x80 >> (column % 8));
  }

  int inkCount(int code) const {
    int count = 0;
    for (int row = 0; row < f().height; ++row) {
      for (int column = 0; column < f().width; ++column) count += ink(code, row, column);
    }
    return count;
  }

  // -1 for a blank glyph.
  int lowestInkRow(int code) const {
    for (int row = f().height - 1; row >= 0; --row) {
      for (int column = 0; column < f().width; ++column) {
        if (ink(code, row, column)) return row;
      }
    }
    return -1;
  }

  // Counts only pixels inside the cell, so stray padding bits cannot make two glyphs look
  // different.
  int differingPixels(int a, int b) const {
    int count = 0;
    for (int row = 0; row < f().height; ++row) {
      for (int column = 0; column < f().width; ++column) {
        count += ink(a, row, column) != ink(b, row, column);
      }
    }
    return count;
  }
};

std::string glyphName(int code) {
  return std::to_string(code) + " '" + static_cast<char>(code) + "'";
}

TEST_P(FontTable, RecordNamesTheTableAndNinetyFiveGlyphsFillItExactly) {
  EXPECT_EQ(f().font->table, f().table);
  EXPECT_EQ(f().font->width, f().width);
  EXPECT_EQ(f().font->height, f().height);
  // An exact fit catches a missing or extra row anywhere in the table: Font12 needs 95 glyphs of
  // 12 bytes, 1140 in all.
  EXPECT_EQ((kLastCode - kFirstCode + 1) * glyphBytes(), f().tableSize);
}

TEST_P(FontTable, BitsBeyondTheWidthAreClear) {
  const int lastByte = f().bytesPerRow - 1;
  // The shift is the number of pixels the last byte holds. Font24 has 17 - 16 = 1, giving mask
  // 0x7F; Font20 has 14 - 8 = 6, giving 0x03.
  const uint8_t unusedBits = 0xFF >> (f().width - 8 * lastByte);
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    for (int row = 0; row < f().height; ++row) {
      EXPECT_EQ(rowBytes(code, row)[lastByte] & unusedBits, 0)
          << f().name << " glyph " << glyphName(code) << " row " << row;
    }
  }
}

TEST_P(FontTable, SpaceIsBlankAndEveryOtherGlyphHasInk) {
  // The space is the one blank allowed; an empty bitmap for another code would print as a gap.
  EXPECT_EQ(inkCount(' '), 0) << f().name;
  for (int code = kFirstCode + 1; code <= kLastCode; ++code) {
    EXPECT_GT(inkCount(code), 0) << f().name << " glyph " << glyphName(code);
  }
}

TEST_P(FontTable, DigitsAndCapitalsExceptQStandOnTheBaseline) {
  // Q is left out because its tail may hang. Equality catches glyphs that float above the line as
  // well as those that sink below it.
  const std::string standing = "0123456789ABCDEFGHIJKLMNOPRSTUVWXYZ";
  for (char c : standing) {
    EXPECT_EQ(lowestInkRow(c), f().baseline) << f().name << " glyph " << glyphName(c);
  }
}

TEST_P(FontTable, OnlyTheListedGlyphsReachBelowTheBaseline) {
  const std::string hanging = f().mayHangBelow;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    // Being listed only permits a glyph to hang, so listed glyphs are skipped here without any
    // check.
    if (hanging.find(static_cast<char>(code)) != std::string::npos) continue;
    EXPECT_LE(lowestInkRow(code), f().baseline) << f().name << " glyph " << glyphName(code);
  }
  // These five must really go below the line, which the loop above does not ask of them.
  for (char c : std::string("gjpqy")) {
    EXPECT_GT(lowestInkRow(c), f().baseline) << f().name << " descender of " << glyphName(c);
  }
}

// Copy-and-paste slips leave two codes with one picture.
TEST_P(FontTable, NoTwoGlyphsAreTheSame) {
  for (int a = kFirstCode; a <= kLastCode; ++a) {
    // Starting at a + 1 visits each pair once and never compares a glyph with itself, which would
    // differ by 0 pixels and fail.
    for (int b = a + 1; b <= kLastCode; ++b) {
      EXPECT_GT(differingPixels(a, b), 0)
          << f().name << " " << glyphName(a) << " and " << glyphName(b);
    }
  }
}

// Glyphs readers confuse must differ by more than a stray pixel.
TEST_P(FontTable, LookAlikesDifferClearly) {
  const char *pairs[] = {"0O", "1l", "1I", "lI", "5S", "8B", "2Z", "rn"};
  for (const char *pair : pairs) {
    // Stricter than the test above, where a single differing pixel is enough.
    EXPECT_GE(differingPixels(pair[0], pair[1]), 2)
        << f().name << " " << glyphName(pair[0]) << " and " << glyphName(pair[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(AllFonts, FontTable, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<FontCase> &param) {
                           // The suffix makes each run selectable by font, and has to be unique
                           // within the suite.
                           return std::string(param.param.name);
                         });

TEST(TellingRows, CapitalAOfTheTwoSmallestFonts) {
  // One byte per row, since both fonts are at most 8 pixels wide. Row 8 of the Font12 glyph, 0xEE,
  // is its last with ink and matches that font's baseline of 8; in Font8 it is row 5, 0xD8.
  const uint8_t font12A[12] = {0x00, 0x30, 0x10, 0x28, 0x28, 0x28,
                               0x7C, 0x44, 0xEE, 0x00, 0x00, 0x00};
  const uint8_t font8A[8] = {0x60, 0x20, 0x50, 0x70, 0x88, 0xD8, 0x00, 0x00};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(Font12_Table[396 + i], font12A[i]) << "Font12 'A' byte " << i;
  // The offset is 33 glyphs after the space at 8 bytes each, 264.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Font8_Table[264 + i], font8A[i]) << "Font8 'A' byte " << i;
}

}  // namespace
