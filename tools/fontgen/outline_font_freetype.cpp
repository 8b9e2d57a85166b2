/*
 * Opens a font with FreeType, scales it so that ascent and descent fill the cell height, and
 * renders each code point of codePointsTaken() to a one-bit bitmap, unpacked into rows of kInk and
 * kPaper. A failure before the glyph loop throws FontArtError, while a code point the font lacks
 * or cannot load is left out of the result.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>

#include "outline_font.h"

namespace tools::fontgen {
namespace {

constexpr int kSubpixels = 64;  // FreeType's 26.6 fixed point

int roundedPixels(FT_Pos value) {
  return static_cast<int>(std::lround(static_cast<double>(value) / kSubpixels));
}

struct Library {
  FT_Library handle = nullptr;
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
};

struct Face {
  FT_Face handle = nullptr;
  ~Face() {
    if (handle) FT_Done_Face(handle);
  }
};

SourceGlyph renderedGlyph(FT_GlyphSlot slot) {
  SourceGlyph glyph;
  glyph.advance = roundedPixels(slot->advance.x);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  const FT_Bitmap &bitmap = slot->bitmap;
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    // The pitch is a signed byte distance between rows and may include padding, so the offset is
    // worked out in long, not unsigned.
    const unsigned char *row = bitmap.buffer + static_cast<long>(r) * bitmap.pitch;
    std::string cells(bitmap.width, kPaper);
    for (unsigned c = 0; c < bitmap.width; ++c) {
      // The high bit is the leftmost pixel: column 10 is byte 1, mask 0x80 >> 2 = 0x20.
      if (row[c / 8] & (0x80 >> (c % 8))) cells[c] = kInk;
    }
    glyph.rows.push_back(cells);
  }
  return glyph;
}

}  // namespace

SourceFont readOutlineFont(const std::string &path, int cellHeight) {
  Library library;
  if (FT_Init_FreeType(&library.handle) != 0) throw FontArtError("FreeType did not start");
  // Declared after library so that it is destroyed first: a face must be released while its
  // library is alive.
  Face face;
  if (FT_New_Face(library.handle, path.c_str(), 0, &face.handle) != 0) {
    throw FontArtError(path + ": not a font FreeType can read");
  }
  if (!FT_IS_SCALABLE(face.handle)) throw FontArtError(path + ": not an outline font");
  // The descender is negative below the baseline, so subtracting adds it. With 900, -300 and 1000
  // units per em, a cell of 24 gives an em of 24 * 1000 / 1200 = 20 pixels.
  const long designHeight = face.handle->ascender - face.handle->descender;
  const FT_UInt em = static_cast<FT_UInt>(
      std::lround(static_cast<double>(cellHeight) * face.handle->units_per_EM / designHeight));
  if (FT_Set_Pixel_Sizes(face.handle, 0, em) != 0) {
    throw FontArtError(path + ": cannot be set at " + std::to_string(cellHeight) + " pixels");
  }
  SourceFont font;
  font.ascent = roundedPixels(face.handle->size->metrics.ascender);
  // Taken as the remainder, since rounding both separately could miss cellHeight by a pixel.
  font.descent = cellHeight - font.ascent;
  for (std::uint32_t c : codePointsTaken()) {
    // Index 0 is the font's missing-glyph shape, which would otherwise be drawn as if it were the
    // character.
    if (FT_Get_Char_Index(face.handle, c) == 0) continue;
    if (FT_Load_Char(face.handle, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    font.glyphs[c] = renderedGlyph(face.handle->glyph);
  }
  return font;
}

}  // namespace tools::fontgen
