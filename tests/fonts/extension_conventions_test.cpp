// The glyphs beyond ASCII as the UTF-8 calls read them: the code-point index,
// blank padding, the font's baseline and descenders, no glyph repeated, and
// accented look-alikes kept apart.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "epd_text.h"

namespace {

// Checks the bitmaps and code-point index of each font's extension, once per font in the list. The
// Extension fixture turns a code point into a glyph pointer, and its pixel helpers read that
// bitmap with the cell size of the font's ASCII record. The tests then go from the index to
// padding bits, ink position and likeness between glyphs. ASCII glyphs take part as well, so
// extension glyphs are compared with those they appear beside.
struct FontCase {
  const char *name;
  const GuiUtf8Font *font;
  int baseline;
};

// GoogleTest finds this by argument lookup and prints the font's name in messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const FontCase &font, std::ostream *out) { *out << font.name; }

// Makes one row per list entry: Font8 gives {"Font8", &Font8_Utf8, its baseline}. Width and height
// are dropped because the fixture reads them from the ASCII record.
#define EPD_EXTENSION_CASE(name, width, height, baseline) {#name, &name##_Utf8, baseline},
const FontCase kFonts[] = {EPD_FONT_LIST(EPD_EXTENSION_CASE)};
#undef EPD_EXTENSION_CASE

constexpr uint32_t kFirstLatin1 = 0xA0;
constexpr uint32_t kLastLatin1 = 0xFF;
constexpr uint32_t kSigns[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193};

// Letters and signs that stand on the baseline: the accented letters but
// those with a cedilla or a descender, the ligatures, the thorn capital, the
// sharp s, and the money signs.
std::set<uint32_t> standingOnBaseline() {
  std::set<uint32_t> codes = {0xA3, 0xA5, 0xC6, 0xD0, 0xDE, 0xDF, 0xE6, 0xF0, 0x20AC};
  // The range ends at 0xFC, which leaves out 0xFD to 0xFF, all allowed to hang. The skipped codes
  // are the two with a cedilla, the two with a stroke, and the multiplication and division signs.
  // Codes already in the starting set are absorbed.
  for (uint32_t c = 0xC0; c <= 0xFC; ++c) {
    if (c != 0xC7 && c != 0xD7 && c != 0xD8 && c != 0xE7 && c != 0xF7 && c != 0xF8) codes.insert(c);
  }
  return codes;
}

// The only glyphs with ink below the baseline.
const std::set<uint32_t> kMayHangBelow = {0xA1, 0xA2, 0xA6, 0xA7,   0xB5,  0xB8, 0xBC,
                                          0xBD, 0xBE, 0xBF, 0xC7,   0xD8,  0xE7, 0xF8,
                                          0xFD, 0xFE, 0xFF, 0x2191, 0x2193};

// Glyphs that are meant to look like the ASCII one.
const std::map<uint32_t, uint32_t> kSameAsAscii = {{0xA0, ' '}, {0xAD, '-'}};

class Extension : public ::testing::TestWithParam<FontCase> {
 protected:
  const GuiUtf8Font &font() const { return *GetParam().font; }
  int width() const { return font().ascii->width; }
  int height() const { return font().ascii->height; }
  // Rounds up to whole bytes: a width of 11 takes 2 bytes a row, 17 takes 3.
  int rowBytes() const { return (width() + 7) / 8; }
  std::size_t glyphBytes() const { return static_cast<std::size_t>(rowBytes()) * height(); }

  // ASCII is found by arithmetic, the rest by a linear search, so this does not depend on the
  // index being sorted. Position i picks both code and bitmap, so the two arrays must keep the
  // same order. A code not listed gives nullptr, which the helpers below would dereference; pass
  // listed codes only.
  const uint8_t *glyph(uint32_t code) const {
    if (code >= 32 && code <= 126) return font().ascii->table + (code - 32) * glyphBytes();
    for (std::size_t i = 0; i < font().count; ++i) {
      if (font().codes[i] == code) return font().glyphs + i * glyphBytes();
    }
    return nullptr;
  }

  std::vector<uint8_t> bytes(const uint8_t *g) const { return {g, g + glyphBytes()}; }

  // The leftmost pixel is the top bit of a row's first byte: column 10 is byte 1, mask 0x20.
  bool ink(const uint8_t *g, int row, int column) const {
    return g[row * rowBytes() + column / 8] & (0x80 >> (column % 8));
  }

  // Scans from the bottom up. A blank glyph gives -1, which passes every "not below the baseline"
  // check, as the no-break space needs.
  int lowestInkRow(const uint8_t *g) const {
    for (int row = height() - 1; row >= 0; --row) {
      for (int column = 0; column < width(); ++column) {
        if (ink(g, row, column)) return row;
      }
    }
    return -1;
  }

  int differingPixels(uint32_t a, uint32_t b) const {
    int count = 0;
    for (int row = 0; row < height(); ++row) {
      for (int column = 0; column < width(); ++column) {
        count += ink(glyph(a), row, column) != ink(glyph(b), row, column);
      }
    }
    return count;
  }
};

// Pads to four digits, so 0xA0 reads U+00A0.
std::string hex(uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// Strictly ascending order also rules out duplicates. With 0xA0 first and all of Latin-1 present,
// code c must sit at index c - 0xA0: 0xE9 is entry 73.
TEST_P(Extension, IndexIsAscendingAndHoldsLatin1AndTheSigns) {
  std::set<uint32_t> listed;
  for (std::size_t i = 0; i < font().count; ++i) {
    if (i > 0) {
      EXPECT_LT(font().codes[i - 1], font().codes[i]) << "entry " << i;
    }
    listed.insert(font().codes[i]);
  }
  for (uint32_t c = kFirstLatin1; c <= kLastLatin1; ++c) EXPECT_TRUE(listed.count(c)) << hex(c);
  for (uint32_t c : kSigns) EXPECT_TRUE(listed.count(c)) << hex(c);
  // The lookup finds a Latin-1 code point at its own offset.
  EXPECT_EQ(font().codes[0], kFirstLatin1);
}

TEST_P(Extension, BitsPastTheCellAreZero) {
  // Masks the unused low bits of a row's last byte: width 5 gives 0x07, width 11 gives 0x1F. When
  // the width is a multiple of 8 nothing is unused, and shifting by 8 gives 0 where shifting by 0
  // would condemn every pixel.
  const uint8_t padding = static_cast<uint8_t>(0xFF >> (width() % 8 == 0 ? 8 : width() % 8));
  auto check = [&](const uint8_t *g, const std::string &what) {
    for (int row = 0; row < height(); ++row) {
      EXPECT_EQ(g[row * rowBytes() + rowBytes() - 1] & padding, 0) << what << " row " << row;
    }
  };
  for (std::size_t i = 0; i < font().count; ++i)
    check(glyph(font().codes[i]), hex(font().codes[i]));
  check(font().replacement, "replacement");
}

TEST_P(Extension, LettersStandOnTheBaselineAndOnlyTheListedHangBelow) {
  const int baseline = GetParam().baseline;
  const std::set<uint32_t> standing = standingOnBaseline();
  for (std::size_t i = 0; i < font().count; ++i) {
    const uint32_t c = font().codes[i];
    const int lowest = lowestInkRow(glyph(c));
    // Standing letters must touch the baseline exactly. Other codes have only an upper limit, and
    // those in kMayHangBelow have none.
    if (standing.count(c)) {
      EXPECT_EQ(lowest, baseline) << hex(c);
    }
    if (!kMayHangBelow.count(c)) {
      EXPECT_LE(lowest, baseline) << hex(c);
    }
  }
  EXPECT_LE(lowestInkRow(font().replacement), baseline);
  EXPECT_GE(lowestInkRow(font().replacement), 0) << "the replacement has ink";
}

TEST_P(Extension, NoTwoGlyphsAreTheSame) {
  std::map<std::vector<uint8_t>, std::string> seen;
  // ASCII goes in first, so an extension glyph copied from an ASCII one collides with it below.
  for (uint32_t c = 32; c <= 126; ++c) seen[bytes(glyph(c))] = hex(c);
  for (std::size_t i = 0; i < font().count; ++i) {
    const uint32_t c = font().codes[i];
    const auto same = kSameAsAscii.find(c);
    // The two intended copies must match exactly and are not added, since they would collide with
    // their originals.
    if (same != kSameAsAscii.end()) {
      EXPECT_EQ(bytes(glyph(c)), bytes(glyph(same->second))) << hex(c);
      continue;
    }
    // emplace leaves an existing entry alone and returns it, so the message can name both codes.
    const auto [at, added] = seen.emplace(bytes(glyph(c)), hex(c));
    EXPECT_TRUE(added) << hex(c) << " is drawn as " << at->second;
  }
  EXPECT_FALSE(seen.count(bytes(font().replacement))) << "the replacement looks like a glyph";
}

// Accented variants of one letter, and signs beside their ASCII look-alike,
// differ in more than a pixel, in the smallest font too.
TEST_P(Extension, LookAlikesDifferInMoreThanOnePixel) {
  const std::vector<std::vector<uint32_t>> groups = {
      {'A', 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5},
      {'E', 0xC8, 0xC9, 0xCA, 0xCB},
      {'I', 0xCC, 0xCD, 0xCE, 0xCF},
      {'O', 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, '0'},
      {'U', 0xD9, 0xDA, 0xDB, 0xDC},
      {'a', 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5},
      {'e', 0xE8, 0xE9, 0xEA, 0xEB},
      {'i', 0xEC, 0xED, 0xEE, 0xEF},
      {'o', 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8},
      {'u', 0xF9, 0xFA, 0xFB, 0xFC},
      {'y', 0xFD, 0xFF},
      // A 5-pixel cell leaves the en dash one pixel from each neighbour.
      {'-', 0x2014},
      {'\'', 0x2018, 0x2019},
      {'"', 0x201C, 0x201D},
      {'x', 0xD7},
      {'.', 0xB7, 0x2022},
      {'o', 0xB0, 0xBA},
  };
  // Compares every pair within a group, not just each with the first; seven entries make 21 pairs.
  // Groups are not compared with each other.
  for (const auto &group : groups) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      for (std::size_t j = i + 1; j < group.size(); ++j) {
        EXPECT_GT(differingPixels(group[i], group[j]), 1) << hex(group[i]) << " " << hex(group[j]);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, Extension, ::testing::ValuesIn(kFonts),
                         [](const ::testing::TestParamInfo<FontCase> &param) {
                           // Test names may hold only letters, digits and underscores, so a font's
                           // name has to fit that.
                           return std::string(param.param.name);
                         });

}  // namespace
